/*
 * Runs a command on each of a list of files in a forked child and merges the results into one
 * ordered report. RunManyFiles lets RefusalOf work out the output paths and turn down a clash,
 * then keeps a limited number of children going. A child sends its status and text back through a
 * pipe; the parent polls the pipes and, at end of file, reaps the child and decodes the answer.
 * Finished reports wait in a slot per file until those before them are printed, as text or as
 * JSON.
 */
#include "cli/ManyFiles.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CFileReport {
    int m_nStatus = 0;
    std::string m_strOut;
    std::string m_strErr;
};

// ---- Where each file writes ----------------------------------------------

fs::path Normalised(const fs::path& path)
{
    // weakly_canonical resolves links in the part of the path that exists and folds the rest by
    // text, so an output not yet written can be compared too. If that fails, normalising by text
    // alone has to do.
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal() : canonical;
}

// format writes DIR/NAME.xlo; convert NAME.html beside the script or in DIR.
std::string OutputOf(const CCliOptions& options, const std::string& file)
{
    const fs::path script(file);
    if (options.m_strCommand == "format")
        return (fs::path(options.m_strOutputDir) / script.filename()).string();
    const fs::path page = script.stem().string() + ".html";
    if (!options.m_strOutputDir.empty())
        return (fs::path(options.m_strOutputDir) / page).string();
    return (script.parent_path() / page).string();
}

// What makes the whole call wrong before any file is written; empty if none.
std::string RefusalOf(const CCliOptions& options, std::vector<std::string>& outputs)
{
    if (options.m_strCommand == "check")
        return {};
    if (!options.m_strOutputDir.empty()) {
        const fs::path folder = Normalised(options.m_strOutputDir);
        for (const std::string& file : options.m_files) {
            if (Normalised(file).parent_path() == folder)
                return "--output-dir " + options.m_strOutputDir + " holds the input " + file;
        }
    }
    // Keyed by normalised path, so two spellings of one target meet. With --output-dir out,
    // a/x.xlo and b/x.xlo both give out/x.xlo; the second emplace adds nothing and at points to
    // the first writer.
    std::map<fs::path, std::string> writers;
    for (const std::string& file : options.m_files) {
        outputs.push_back(OutputOf(options, file));
        const auto [at, added] = writers.emplace(Normalised(outputs.back()), file);
        if (!added)
            return at->second + " and " + file + " would both write " + outputs.back();
    }
    return {};
}

// ---- One file in a process of its own ------------------------------------

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // A write to a pipe may take fewer bytes than asked, so the loop goes on from where it
    // stopped; a call interrupted by a signal is repeated.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The child's answer: its status, the length of its standard output, then
// both outputs.
[[noreturn]] void RunChild(const CCliOptions& options, CommandFunction run, int fd)
{
    std::ostringstream out;
    std::ostringstream err;
    // A std::bad_alloc leaving run is not caught here: it unwinds the child's copy of the stack up
    // to main, which writes the out-of-memory line and returns 2, the exit status that Decode
    // looks for.
    const int status = run(options, out, err);
    const std::string outText = out.str();
    const std::string errText = err.str();
    // The length of the error text is not sent, as it is whatever follows the output: status 1
    // with abc and de makes 8 + 3 + 2 = 13 bytes.
    const std::uint32_t head[2] = {static_cast<std::uint32_t>(status),
                                   static_cast<std::uint32_t>(outText.size())};
    // A failed write skips the rest and makes the exit status 3, so that a cut-off error text,
    // which no length would betray, is not taken for a whole one.
    const bool sent = WriteAll(fd, reinterpret_cast<const char*>(head), sizeof head) &&
                      WriteAll(fd, outText.data(), outText.size()) &&
                      WriteAll(fd, errText.data(), errText.size());
    ::_exit(sent ? 0 : 3);
}

CFileReport Decode(const std::string& file, const std::string& answer, int waitStatus)
{
    CFileReport report;
    std::uint32_t head[2] = {0, 0};
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0 && answer.size() >= sizeof head) {
        std::memcpy(head, answer.data(), sizeof head);
        // The header is known to fit, so the subtraction cannot wrap. Of 13 bytes 5 remain, enough
        // for 3 of output; the last 2 are the error text.
        if (answer.size() - sizeof head >= head[1]) {
            report.m_nStatus = static_cast<int>(head[0]);
            report.m_strOut = answer.substr(sizeof head, head[1]);
            report.m_strErr = answer.substr(sizeof head + head[1]);
            return report;
        }
    }
    report.m_nStatus = 2;
    if (WIFSIGNALED(waitStatus))
        report.m_strErr = "korvel-cli: " + file + ": stopped by " + strsignal(WTERMSIG(waitStatus)) + "\n";
    else if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 2)
        report.m_strErr.clear();   // out of memory: the child said so itself
    else
        report.m_strErr = "korvel-cli: " + file + ": the report was lost\n";
    return report;
}

struct CRunning {
    std::size_t m_nIndex;
    pid_t m_pid;
    int m_fd;
    std::string m_strAnswer;
};

std::optional<CRunning> Start(const CCliOptions& options, CommandFunction run, std::size_t index,
                              const std::string& output)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    CCliOptions one = options;
    one.m_strFile = options.m_files[index];
    one.m_strOutput = output;
    // The child keeps the write end and the parent the read end. The parent must close its own
    // copy of the write end, or the pipe would never reach end of file; doing so before the next
    // fork also keeps later children from inheriting it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        RunChild(one, run, fds[1]);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    return CRunning{index, pid, fds[0], {}};
}

// Reads what is there; true once the child has closed its end.
bool ReadSome(CRunning& running)
{
    // One read per call, made after poll found the pipe ready. An error other than EINTR or EAGAIN
    // counts as the end, and Decode then judges what arrived.
    char buffer[65536];
    const ssize_t got = ::read(running.m_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return false;
    if (got <= 0)
        return true;
    running.m_strAnswer.append(buffer, static_cast<std::size_t>(got));
    return false;
}

// ---- Reports -------------------------------------------------------------

void AppendJsonString(std::string& json, std::string_view text)
{
    json += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': json += "\\\""; continue;
        case '\\': json += "\\\\"; continue;
        case '\n': json += "\\n"; continue;
        case '\r': json += "\\r"; continue;
        case '\t': json += "\\t"; continue;
        default: break;
        }
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
            continue;
        }
        // Whole UTF-8 sequences pass; any other byte becomes U+FFFD, since
        // JSON text is UTF-8.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A broken sequence costs one byte at a time: in E2 82 41 the third byte is no
        // continuation, so E2 becomes U+FFFD, then the stray 82 does, and 41 passes as the letter
        // A.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
        if (!whole) {
            json += "\xEF\xBF\xBD";
            continue;
        }
        json.append(text.substr(i, length));
        i += length - 1;
    }
    json += '"';
}

struct CProblemLine {
    std::string m_strLine;
    std::string m_strText;
    std::string m_strId;
};

// FILE:LINE: warning: TEXT [id], as check --lint prints it.
std::optional<CProblemLine> ParseProblem(const std::string& file, std::string_view line)
{
    if (line.substr(0, file.size() + 1) != file + ":")
        return std::nullopt;
    line.remove_prefix(file.size() + 1);
    const std::size_t digits = line.find_first_not_of("0123456789");
    constexpr std::string_view kWarning = ": warning: ";
    if (digits == 0 || digits == std::string_view::npos || line.substr(digits, kWarning.size()) != kWarning)
        return std::nullopt;
    // The last bracket holds the id, so earlier ones stay in the text: "12: warning: bad [x] here
    // [some-id]" gives the text "bad [x] here". In "12: warning: [some-id]" the match at 12 lies
    // before the text's start at 13, so the line is refused.
    const std::size_t open = line.rfind(" [");
    if (open == std::string_view::npos || line.back() != ']' || open < digits + kWarning.size())
        return std::nullopt;
    return CProblemLine{std::string(line.substr(0, digits)),
                        std::string(line.substr(digits + kWarning.size(), open - digits - kWarning.size())),
                        std::string(line.substr(open + 2, line.size() - open - 3))};
}

void PrintText(const std::string& file, const CFileReport& report, bool headed, std::ostream& out,
               std::ostream& err)
{
    if (!report.m_strOut.empty())
        (headed ? out << "==> " << file << " <==\n" : out) << report.m_strOut;
    if (!report.m_strErr.empty())
        (headed ? err << "==> " << file << " <==\n" : err) << report.m_strErr;
}

}  // namespace

std::string ReportAsJson(const std::string& file, int status, const std::string& report, bool lint)
{
    std::string json = "{\"file\":";
    AppendJsonString(json, file);
    json += ",\"status\":" + std::to_string(status) + ",\"messages\":[";
    std::string problems;
    std::istringstream lines(report);
    bool firstMessage = true;
    for (std::string line; std::getline(lines, line);) {
        // A line that does not parse as a problem stays a message, so no line of the report is
        // dropped. A newline at the end adds no empty message, but a blank line in between does.
        const std::optional<CProblemLine> problem = lint ? ParseProblem(file, line) : std::nullopt;
        if (!problem) {
            json += firstMessage ? "" : ",";
            AppendJsonString(json, line);
            firstMessage = false;
            continue;
        }
        problems += problems.empty() ? "" : ",";
        problems += "{\"line\":" + problem->m_strLine + ",\"id\":";
        AppendJsonString(problems, problem->m_strId);
        problems += ",\"text\":";
        AppendJsonString(problems, problem->m_strText);
        problems += '}';
    }
    json += ']';
    if (lint)
        json += ",\"problems\":[" + problems + ']';
    return json + "}\n";
}

int RunManyFiles(const CCliOptions& options, CommandFunction run, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> outputs;
    const std::string refusal = RefusalOf(options, outputs);
    if (!refusal.empty()) {
        err << "korvel-cli: " << refusal << '\n';
        return 2;
    }
    // Nothing buffered may be copied into the children.
    out.flush();
    err.flush();

    const std::size_t count = options.m_files.size();
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf may return -1, hence the floor of one job.
    const std::size_t jobs = static_cast<std::size_t>(
        options.m_nJobs > 0 ? options.m_nJobs : std::max(1L, processors));
    std::vector<std::optional<CFileReport>> reports(count);
    std::vector<CRunning> running;
    std::size_t started = 0;
    std::size_t printed = 0;
    int worst = 0;
    while (printed < count) {
        while (running.size() < jobs && started < count) {
            std::optional<CRunning> child =
                Start(options, run, started, outputs.empty() ? std::string() : outputs[started]);
            if (!child) {
                reports[started] = CFileReport{2, {}, "korvel-cli: " + options.m_files[started] +
                                                          ": cannot start: " + std::strerror(errno) + "\n"};
            } else {
                running.push_back(std::move(*child));
            }
            ++started;
        }
        // With nothing running, say because no child could start, poll would have no descriptor
        // and no time limit and would wait on.
        if (!running.empty()) {
            std::vector<pollfd> polls;
            for (const CRunning& child : running)
                polls.push_back({child.m_fd, POLLIN, 0});
            if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
                break;
            // From the back, so that erase moves only entries already visited and polls[k] keeps
            // matching running[k]. A hang-up sets revents as well, and the read then finds the
            // end.
            for (std::size_t k = running.size(); k-- > 0;) {
                if (polls[k].revents == 0 || !ReadSome(running[k]))
                    continue;
                ::close(running[k].m_fd);
                // After end of file no more of the answer can come; waitpid collects the exit
                // status that Decode needs and keeps the child from staying a zombie.
                int waitStatus = 0;
                while (::waitpid(running[k].m_pid, &waitStatus, 0) < 0 && errno == EINTR) {
                }
                const std::string& file = options.m_files[running[k].m_nIndex];
                reports[running[k].m_nIndex] = Decode(file, running[k].m_strAnswer, waitStatus);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        // Prints the finished reports at the front: if file 1 ends before file 0, its report waits
        // in its slot. The reset frees the text once it is out.
        for (; printed < count && reports[printed]; ++printed) {
            const CFileReport& report = *reports[printed];
            const std::string& file = options.m_files[printed];
            worst = std::max(worst, report.m_nStatus);
            if (options.m_bJson)
                out << ReportAsJson(file, report.m_nStatus, report.m_strOut + report.m_strErr, options.m_bLint);
            else
                PrintText(file, report, count > 1, out, err);
            reports[printed].reset();
        }
    }
    return worst;
}
