// The layers: a file of src/ may include only its own layer and the layers its layer
// stands on, as the build's layer table lists them. Programs (cli/, main.cpp) stand on
// top and may include anything but the view layer where they are cores' faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string name;
    std::string dir;  // relative to the source tree, e.g. "src/editor/ui"
    std::set<std::string> allowed;
};

std::vector<Layer> readLayerTable() {
    std::ifstream in(SNIBOX_LAYER_TABLE);
    std::vector<Layer> layers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Layer layer;
        if (!(words >> layer.name >> layer.dir)) continue;
        layer.allowed.insert(layer.name);
        for (std::string dep; words >> dep;) layer.allowed.insert(dep);
        layers.push_back(std::move(layer));
    }
    return layers;
}

// The layer a path below src/ belongs to: the one with the longest matching folder.
const Layer* layerOf(const std::vector<Layer>& layers, const std::string& relativeDir) {
    const Layer* best = nullptr;
    for (const Layer& layer : layers)
        if (layer.dir == relativeDir) best = &layer;
    return best;
}

TEST(Layers, NoFileIncludesALayerAboveItsOwn) {
    const std::vector<Layer> layers = readLayerTable();
    ASSERT_GT(layers.size(), 10u);
    const fs::path root = SNIBOX_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)/[^"/]+")");
    std::vector<std::string> faults;
    int filesSeen = 0;
    for (const auto& item : fs::recursive_directory_iterator(root / "src")) {
        if (!item.is_regular_file()) continue;
        const std::string ext = item.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string dir = fs::relative(item.path().parent_path(), root).string();
        const Layer* own = layerOf(layers, dir);
        const bool program = dir == "src" || dir == "src/cli";
        if (!own && !program) {
            faults.push_back(dir + " is no layer of the build");
            continue;
        }
        ++filesSeen;
        std::ifstream in(item.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const Layer* target = layerOf(layers, "src/" + m[1].str());
            if (!target) continue;  // a header of the same program folder or a system one
            const bool ok = program ? (dir != "src/cli" || target->name.find("ui") == std::string::npos)
                                    : own->allowed.count(target->name) > 0;
            if (!ok) faults.push_back(fs::relative(item.path(), root).string() + ": " + line);
        }
    }
    EXPECT_GT(filesSeen, 100);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The open archive's fields are written only by the archive core: the access to them is
// included by the sources of src/archive alone, and so are the core's helpers that throw
// among themselves (no exception leaves the core's operations).
TEST(Layers, OnlyTheArchiveCoreReachesTheArchiveStatesFields) {
    const fs::path root = SNIBOX_SOURCE_DIR;
    std::vector<std::string> faults;
    int includers = 0;
    const std::regex access(R"(^\s*#\s*include\s*["<][^">]*(archive_state_access|entry_writing)\.inl)");
    for (const char* top : {"src", "tests", "fuzz", "bench"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& item : fs::recursive_directory_iterator(root / top)) {
            if (!item.is_regular_file()) continue;
            std::ifstream in(item.path());
            std::string line;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, access)) continue;
                const std::string dir = fs::relative(item.path().parent_path(), root).string();
                if (dir == "src/archive")
                    ++includers;
                else
                    faults.push_back(fs::relative(item.path(), root).string() + ": " + line);
            }
        }
    }
    EXPECT_GT(includers, 3);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
