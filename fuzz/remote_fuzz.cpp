// What the servers send back: the remote configuration's reply and the cross-promotion feed, both read
// from the same input. A configuration that was accepted must store and read back the same; a feed's
// lists stay aligned, within their caps, and hold only safe https links.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "net/MoreGamesFeed.h"
#include "net/RemoteConfigData.h"
#include "platform/engine/Log.h"
#include "platform/web/ImageProbe.h"
#include "platform/web/Url.h"

using namespace Quavera::TavNetWork;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto config = RemoteConfigData::FromReply(200, text)) {
        const std::string stored = config->ToJson();
        const auto again = RemoteConfigData::FromJson(stored);
        FUZZ_REQUIRE(again, "a stored configuration does not read back");
        FUZZ_REQUIRE(again->data == config->data && again->ToJson() == stored,
                     "a stored configuration reads back different");
        const DataRemote& d = config->data;
        FUZZ_REQUIRE(d.TimeGetHeart > 0 && d.TimeGetHeart <= 1440, "TimeGetHeart out of range");
        FUZZ_REQUIRE(d.Ads_IndexShowAds >= 1 && d.Ads_TimeAutoShow >= 0, "ad pacing out of range");
        FUZZ_REQUIRE(d.Push_Adr_linkGame.empty() || Engine::Url::IsSafeHttps(d.Push_Adr_linkGame),
                     "an unsafe promoted link");
    }
    MoreGamesFeed feed;
    feed.Parse(text, "com.quavera.game");
    FUZZ_REQUIRE(feed.links.size() == feed.icons.size() && feed.links.size() == feed.names.size(),
                 "the feed's lists are not aligned");
    FUZZ_REQUIRE(feed.links.size() <= MoreGamesFeed::kMaxApps, "more apps than the cap");
    for (size_t i = 0; i < feed.links.size(); ++i) {
        FUZZ_REQUIRE(Engine::Url::IsSafeHttps(feed.links[i]) && Engine::Url::IsSafeHttps(feed.icons[i]),
                     "an unsafe feed link");
        FUZZ_REQUIRE(feed.names[i].size() <= MoreGamesFeed::kMaxText, "a name over the cap");
    }
    int w = 0, h = 0;
    if (Engine::PngSize(text, w, h)) FUZZ_REQUIRE(w > 0 && h > 0, "a PNG of no size");
    return 0;
}
