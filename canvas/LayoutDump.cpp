/*
 * Lays a script out once through the ordinary repaint, on a surface with a fixed text metric, and
 * prints the resulting zones, insertion points and scroll range. A walk over the model gives every
 * element and sequence a path, and zones are numbered in the order of creation; the printing loops
 * look both up by address. The script must therefore stay unchanged from the repaint to the last
 * line.
 */
#include "canvas/LayoutDump.h"

#include <unordered_map>
#include <vector>

#include "canvas/CanvasRepaint.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"

namespace {

// The client width of the dumped canvas; nothing printed depends on it.
constexpr int kDumpClientWidth = 800;

struct CPaths {
    std::unordered_map<const CTag*, std::string> elements;
    std::unordered_map<const CSeqTag*, std::string> sequences;
};

void CollectPaths(const CSeqTag& sequence, const std::string& path, CPaths& paths)
{
    // The main sequence has the empty path, so that its elements print as "3" rather than
    // "main/3"; just its own entry carries the word.
    paths.sequences.emplace(&sequence, path.empty() ? "main" : path);
    // Recursion follows the nesting only, which the loader bounds.
    for (std::size_t i = 0; i < sequence.m_elements.size(); ++i) {
        const CTag* element = sequence.m_elements[i].get();
        const std::string here = (path.empty() ? "" : path + "/") + std::to_string(i);
        paths.elements.emplace(element, here);
        if (element->Traits().m_eShape == EContainerShape::Par) {
            const auto& branches = static_cast<const CParTag*>(element)->m_branches;
            for (std::size_t b = 0; b < branches.size(); ++b)
                CollectPaths(*branches[b], here + "/b" + std::to_string(b), paths);
        } else if (element->Traits().m_eShape == EContainerShape::Consult) {
            const auto& tests = static_cast<const CConsultTag*>(element)->m_tests;
            for (std::size_t t = 0; t < tests.size(); ++t)
                CollectPaths(tests[t]->m_body, here + "/t" + std::to_string(t), paths);
        }
    }
}

// The zone numbered `parent` lists this one among its successors (s) or its columns (c).
struct CLink {
    std::size_t parent = 0;
    char relation = 's';
};

} // namespace

std::string DumpLayout(CScriptRoot& script, int boxWidth, int clientHeight)
{
    return DumpLayout(script, CLayoutOptions{boxWidth, false}, clientHeight);
}

std::string DumpLayout(CScriptRoot& script, const CLayoutOptions& options, int clientHeight)
{
    CMetricSurface surface;
    surface.SelectFont(CanvasFont());
    CCanvasInput input;
    input.m_pScript = &script;
    input.m_nBoxWidth = options.m_nBoxWidth;
    input.m_bContents = options.m_bContents;
    input.m_client = CRect{0, 0, kDumpClientWidth, clientHeight};
    CCanvasFrame frame;
    RepaintCanvas(surface, input, frame);

    CPaths paths;
    CollectPaths(script, "", paths);

    const auto zones = frame.m_zones.Zones();
    std::unordered_map<const CHitZone*, std::size_t> ids;
    ids.reserve(zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i)
        ids.emplace(&zones[i], i);
    // Zones list their children but not their parent, so the links are inverted here before
    // printing.
    std::vector<CLink> links(zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        for (const CHitZone* next : zones[i].m_successors)
            links[ids.at(next)] = CLink{i, 's'};
        for (const CHitZone* column : zones[i].m_columns)
            links[ids.at(column)] = CLink{i, 'c'};
    }

    std::string out = "width " + std::to_string(options.ColumnWidth()) + "\n";
    // Starts after the root, which has no element: looking up its path would throw. A par prints
    // two zones with the same path, its header and its closing zone.
    for (std::size_t i = 1; i < zones.size(); ++i) {
        const CHitZone& zone = zones[i];
        out += "zone " + std::to_string(i) + " " + std::to_string(links[i].parent) + " " + links[i].relation + " " +
               std::to_string(zone.m_nLeft) + " " + std::to_string(zone.m_nTop) + " " +
               std::to_string(zone.m_nRight) + " " + std::to_string(zone.m_nBottom) + " " +
               paths.elements.at(zone.m_pElement) + "\n";
    }
    std::unordered_map<const CSeqTag*, int> counts;
    for (const InsertPoint& point : frame.m_points) {
        // The count of the owner rises before it is printed, so the first point of a sequence
        // prints 1.
        out += "point " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
               paths.sequences.at(point.m_pOwner) + " " + std::to_string(++counts[point.m_pOwner]) + "\n";
    }
    const CScrollInfo& s = frame.m_scroll;
    out += "scroll " + std::to_string(s.min) + " " + std::to_string(s.max) + " " + std::to_string(s.page) + " " +
           std::to_string(s.pos) + "\n";
    return out;
}
