#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The layer table of tests/layers.txt (the file documents its format) and the check of a source tree
// against it. Includes are read line by line: the check sees what the compiler sees, whatever CMake links.
class LayerRules {
public:
    // One include the table does not allow, or a fault of the table itself.
    struct Violation {
        std::string file;  // relative to the tree's root, or the rules file's name
        int line = 0;      // 1-based; 0 for a whole file
        std::string message;

        std::string ToString() const {
            std::string s = file;
            if (line > 0) s.append(":").append(std::to_string(line));
            return s.append(": ").append(message);
        }
    };

    // Reads the table; its faults (a line outside a section, a folder named but not listed) go to errors.
    static LayerRules Parse(std::string_view text, std::string rulesName, std::vector<Violation>& errors) {
        LayerRules rules;
        rules.rulesName_ = std::move(rulesName);
        std::map<std::string, std::vector<std::string>> below;
        std::vector<std::pair<int, std::string>> named;  // folders named on a line, checked once all are read
        std::istringstream in{std::string(text)};
        std::string section, raw;
        for (int number = 1; std::getline(in, raw); ++number) {
            const std::string line = Trim(raw.substr(0, raw.find('#')));
            if (line.empty()) continue;
            if (line.front() == '[' && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                continue;
            }
            const size_t colon = line.find(':');
            auto fault = [&](const std::string& what) { errors.push_back({rules.rulesName_, number, what}); };
            if (section == "not in headers") {
                rules.notInHeaders_.push_back(Unbracket(line));
            } else if (colon == std::string::npos) {
                fault("expected NAME: VALUES in [" + section + "]: " + line);
            } else if (section == "layers") {
                const std::string folder = Trim(line.substr(0, colon));
                const std::vector<std::string> values = Words(line.substr(colon + 1));
                if (values.size() == 1 && values[0] == "*") {
                    rules.open_.insert(folder);
                    below[folder];
                } else {
                    below[folder] = values;
                    for (const std::string& v : values) named.emplace_back(number, v);
                }
            } else if (section == "backends") {
                rules.backends_.push_back(
                    {Unbracket(Trim(line.substr(0, colon))), Words(line.substr(colon + 1))});
            } else {
                fault("unknown section [" + section + "]");
            }
        }
        for (const auto& [number, folder] : named)
            if (!below.count(folder))
                errors.push_back({rules.rulesName_, number, folder + " has no line of its own in [layers]"});
        for (const auto& [folder, _] : below) {
            std::set<std::string>& reach = rules.allowed_[folder];
            std::vector<std::string> todo{folder};
            while (!todo.empty()) {
                const std::string at = todo.back();
                todo.pop_back();
                if (!reach.insert(at).second) continue;
                if (auto it = below.find(at); it != below.end())
                    todo.insert(todo.end(), it->second.begin(), it->second.end());
            }
        }
        return rules;
    }

    // Every include under root that [layers] and [backends] do not allow, file by file.
    std::vector<Violation> CheckLayers(const std::filesystem::path& root) const {
        std::vector<Violation> out;
        ForEachInclude(root, &out, [&](const Include& inc) {
            if (!inc.target.empty()) {
                const std::string to = FolderOf(inc.target);
                if (to.empty()) {
                    out.push_back(At(inc, inc.Quoted() + " is in no folder of " + rulesName_));
                } else if (!allowed_.at(inc.folder).count(to)) {
                    out.push_back(At(inc, inc.Quoted() + " is in " + to + ", which " + inc.folder +
                                              " may not include (" + rulesName_ + ", [layers])"));
                }
                return;
            }
            for (const Backend& b : backends_)
                if (Matches(b.pattern, inc.name) &&
                    std::find(b.folders.begin(), b.folders.end(), inc.folder) == b.folders.end())
                    out.push_back(At(inc, inc.Quoted() + " may be included only in " + Join(b.folders) +
                                              " (" + rulesName_ + ", [backends])"));
        });
        return out;
    }

    // Every header of the folders read that includes one of [not in headers] and is itself included by
    // another header: a header that only .cpp files include (a toolkit for the sources that use the library
    // anyway) costs no file more than it must.
    std::vector<Violation> CheckHeaders(const std::filesystem::path& root) const {
        std::set<std::string> includedByHeaders;
        std::vector<Include> heavy;
        ForEachInclude(root, nullptr, [&](const Include& inc) {
            if (!inc.file.ends_with(".h")) return;
            if (!inc.target.empty()) includedByHeaders.insert(inc.target);
            for (const std::string& name : notInHeaders_)
                if (inc.target.empty() && inc.name == name) heavy.push_back(inc);
        });
        std::vector<Violation> out;
        for (const Include& inc : heavy)
            if (includedByHeaders.count(inc.file))
                out.push_back(At(inc, "a header includes " + inc.Quoted() + ", which only a .cpp may (" +
                                          rulesName_ + ", [not in headers])"));
        return out;
    }

private:
    struct Backend {
        std::string pattern;
        std::vector<std::string> folders;
    };
    struct Include {
        std::string file;    // the including file, relative to the root
        std::string folder;  // its folder in the table
        int line;
        std::string name;  // as written between the quotes or brackets
        bool angled;
        std::string target;  // our file it names, relative to the root; empty for a system header

        std::string Quoted() const { return angled ? "<" + name + ">" : "\"" + name + "\""; }
    };

    static std::string Trim(std::string_view s) {
        const size_t b = s.find_first_not_of(" \t\r");
        if (b == std::string_view::npos) return {};
        return std::string(s.substr(b, s.find_last_not_of(" \t\r") - b + 1));
    }
    static std::string Unbracket(const std::string& s) {
        return s.size() > 1 && s.front() == '<' && s.back() == '>' ? s.substr(1, s.size() - 2) : s;
    }
    static std::vector<std::string> Words(const std::string& s) {
        std::vector<std::string> words;
        std::istringstream in(s);
        for (std::string w; in >> w;) words.push_back(w);
        return words;
    }
    static std::string Join(const std::vector<std::string>& words) {
        std::string s;
        for (const std::string& w : words) s += (s.empty() ? "" : ", ") + w;
        return s;
    }
    // `*` matches any run of characters, slashes included.
    static bool Matches(std::string_view pattern, std::string_view name) {
        if (pattern.empty()) return name.empty();
        if (pattern.front() == '*') {
            for (size_t skip = 0; skip <= name.size(); ++skip)
                if (Matches(pattern.substr(1), name.substr(skip))) return true;
            return false;
        }
        return !name.empty() && pattern.front() == name.front() && Matches(pattern.substr(1), name.substr(1));
    }
    static Violation At(const Include& inc, std::string message) {
        return {inc.file, inc.line, std::move(message)};
    }

    // The longest folder of the table holding path, or "".
    std::string FolderOf(const std::string& path) const {
        std::string best;
        for (const auto& [folder, _] : allowed_)
            if ((path == folder || path.starts_with(folder + "/")) && folder.size() > best.size())
                best = folder;
        return best;
    }
    bool IsOurs(const std::string& path) const {
        const std::string top = path.substr(0, path.find('/'));
        for (const auto& [folder, _] : allowed_)
            if (folder.substr(0, folder.find('/')) == top) return true;
        return false;
    }

    // Calls visit for each include of each source file in the folders read (those not marked `*`). A file in
    // a read folder's tree that no line of the table holds goes to unknown, when given.
    template <typename Visit>
    void ForEachInclude(const std::filesystem::path& root, std::vector<Violation>* unknown,
                        Visit visit) const {
        namespace fs = std::filesystem;
        std::set<std::string> tops;
        for (const auto& [folder, _] : allowed_)
            if (!open_.count(folder)) tops.insert(folder.substr(0, folder.find('/')));
        std::vector<std::string> files;
        for (const std::string& top : tops) {
            if (!fs::is_directory(root / top)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
                const std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                    files.push_back(entry.path().lexically_relative(root).generic_string());
            }
        }
        std::sort(files.begin(), files.end());
        static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        for (const std::string& file : files) {
            const std::string folder = FolderOf(file);
            if (folder.empty()) {
                if (unknown)
                    unknown->push_back({file, 0, "its folder has no line in " + rulesName_ + " [layers]"});
                continue;
            }
            if (open_.count(folder)) continue;
            std::ifstream in(root / file);
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::smatch m;
                if (text.find("include") == std::string::npos || !std::regex_search(text, m, kInclude))
                    continue;
                Include inc{file, folder, number, m[2].str(), m[1].str() == "<", {}};
                const fs::path besides = fs::path(file).parent_path() / inc.name;
                if (IsOurs(inc.name))
                    inc.target = inc.name;
                else if (!inc.angled && fs::exists(root / besides))
                    inc.target = besides.lexically_normal().generic_string();
                visit(inc);
            }
        }
    }

    std::string rulesName_;
    std::map<std::string, std::set<std::string>>
        allowed_;                 // folder -> itself and every folder it may include
    std::set<std::string> open_;  // folders marked `*`
    std::vector<Backend> backends_;
    std::vector<std::string> notInHeaders_;
};
