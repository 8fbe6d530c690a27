/*
 * Reads the cross-promotion feed into three parallel lists of links, icons and names. Parse checks
 * the document as a whole first, for form, DOCTYPE and depth, and only then walks the apps one by
 * one. A bad document gives up the whole feed, while a bad app costs only itself.
 */
#include "net/MoreGamesFeed.h"

#include <pugixml.hpp>

#include "platform/engine/Log.h"
#include "platform/web/Url.h"

namespace Quavera::TavNetWork {

namespace {

// Deepest element nesting, walked without recursion so a 100,000-deep document cannot overflow the stack.
int Depth(const pugi::xml_node& root) {
    int deepest = 0, depth = 0;
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element) deepest = std::max(deepest, depth + 1);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs from a last sibling until an ancestor has a next one, and ends on reaching the
        // root. An icon inside app inside moregames is at depth 2 here and counts as 3; text nodes
        // do not count.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == root) return deepest;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

}  // namespace

MoreGamesFeed::Result MoreGamesFeed::Parse(std::string_view text, std::string_view ownPackageId) {
    // Cleared before any check, so a refused or empty reply leaves no entries from an earlier one.
    links.clear();
    icons.clear();
    names.clear();
    if (text.empty() || text == "Page not found") return Result::Empty;
    pugi::xml_document doc;
    // parse_doctype keeps a DOCTYPE as a node so it can be refused; pugixml never fetches anything.
    const unsigned flags = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!parsed) {
        Engine::Log::Warn("more-games feed: not XML (", parsed.description(), ")");
        return Result::Refused;
    }
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) {
            Engine::Log::Warn("more-games feed: a DOCTYPE is not accepted");
            return Result::Refused;
        }
    }
    if (Depth(doc) > kMaxDepth) {
        Engine::Log::Warn("more-games feed: nested deeper than ", kMaxDepth);
        return Result::Refused;
    }
    size_t seen = 0;
    for (pugi::xml_node app = doc.child("moregames").child("app"); app; app = app.next_sibling("app")) {
        // Skipped apps count too: 100 unusable apps followed by a good one give NoApps.
        if (++seen > kMaxApps) {
            Engine::Log::Warn("more-games feed: only the first ", kMaxApps, " apps are read");
            break;
        }
        const pugi::xml_node link = app.child("link"), icon = app.child("icon"), name = app.child("name");
        if (!link || !icon || !name) continue;
        // These views point into doc, which dies with this call, so the lists below take copies.
        const std::string_view l = link.text().get(), i = icon.text().get(), n = name.text().get();
        if (l.size() > kMaxText || i.size() > kMaxText || n.size() > kMaxText) continue;
        if (!Engine::Url::IsSafeHttps(l) || !Engine::Url::IsSafeHttps(i)) continue;
        // An empty id would be found in every link and drop all apps, hence the first test.
        if (!ownPackageId.empty() && l.find(ownPackageId) != std::string_view::npos) continue;
        links.emplace_back(l);
        icons.emplace_back(i);
        names.emplace_back(n);
    }
    return links.empty() ? Result::NoApps : Result::Loaded;
}

}  // namespace Quavera::TavNetWork
