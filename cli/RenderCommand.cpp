// korvel-cli render FILE -o OUT.svg|OUT.png [--contents]: the canvas's
// picture of the whole script, as File > Export Picture writes it. SVG is
// written here; PNG needs a rasteriser with fonts, which korvel-render has.
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "canvas/ScriptPicture.h"
#include "canvas/SvgSurface.h"
#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "cli/HandOver.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "textio/DataFolder.h"
#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
#include "xalo/DocumentFile.h"

namespace {

// Compares the files themselves, not their names, so a link or another spelling of the input is
// caught. With the error code, an output that does not exist yet gives false instead of an
// exception.
bool IsTheInput(const CCliOptions& options)
{
    std::error_code error;
    return std::filesystem::equivalent(options.m_strFile, options.m_strOutput, error);
}

std::vector<std::string> RenderArguments(const CCliOptions& options)
{
    std::vector<std::string> arguments{options.m_strFile, "-o", options.m_strOutput, "--data-dir",
                                       options.m_strDataDir};
    if (options.m_bContents)
        arguments.push_back("--contents");
    return arguments;
}

// The picture is drawn before the replacement file is opened, and Commit comes last, so an
// exception while drawing or writing skips it.
void WriteSvg(CScriptPicture& picture, const std::string& path)
{
    CSvgSurface surface(picture.Width(), picture.Height());
    picture.Draw(surface);
    CReplacementFile file(path, false, UserDataFolder());
    file.Write(surface.Finish());
    file.Commit();
}

}  // namespace

// Folds ASCII capitals only, whatever the locale: Plan.SVG gives kSvg. A file named just .svg has
// no extension for std::filesystem and gives kNone.
PictureFormat PictureFormatOf(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    std::string lower;
    for (const char c : extension)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == ".svg")
        return PictureFormat::kSvg;
    if (lower == ".png")
        return PictureFormat::kPng;
    return PictureFormat::kNone;
}

int RunRenderCommand(const CCliOptions& options, std::ostream& /*out*/, std::ostream& err)
{
    if (IsTheInput(options)) {
        err << "korvel-cli: " << options.m_strFile << ": the output would replace the input\n";
        return 2;
    }
    try {
        CKorvelDoc& document = CommandDocument(options.m_strDataDir);
        const COpenReport report = OpenDocument(document, options.m_strFile);
        PrintOpeningReport(report, err);
        // Messages from the opening do not stop the rendering; they only raise the final status to
        // 1.
        const int opened = report.IsEmpty() ? 0 : 1;
        // The editor's opening puts every par branch on its par's stage.
        SettleParStages(document.m_root);
        CScriptPicture picture(document.m_root, CLayoutOptions{BoxWidth(), options.m_bContents});
        if (PictureFormatOf(options.m_strOutput) == PictureFormat::kSvg) {
            WriteSvg(picture, options.m_strOutput);
            return opened;
        }
        // Parse has let through only SVG and PNG, so PNG is what remains here. The size is checked
        // before the other program is started.
        if (!FitsRaster(picture.Width(), picture.Height())) {
            err << "korvel-cli: " << options.m_strOutput << ": " << RasterTooLargeMessage() << '\n';
            return 2;
        }
        const int rendered = HandOver("korvel-render", RenderArguments(options), err);
        // A failure of the renderer outranks the opening's messages: 2 with 1 gives 2, while 0
        // with 1 gives 1.
        return rendered != 0 ? rendered : opened;
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
}
