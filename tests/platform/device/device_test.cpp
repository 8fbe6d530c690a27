/*
 * Feeds one device a table of links and checks, by the growth of its list of opened URLs, which
 * ones OpenURL lets through.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

// A link from a setting or a reply reaches the device only as https.
TEST(Device, OpensHttpsLinksOnly) {
    Engine::Log::SetQuiet(true);
    Engine::Device device("");
    struct Case {
        const char* url;
        bool opened;
    };
    // The upper-case scheme and the leading space are both refused, so the prefix has to match
    // exactly, with no case folding or trimming.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.quavera.rhythmbattle", true},
        {"http://play.google.com/store/apps/details?id=com.quavera.rhythmbattle", false},
        {"market://details?id=com.quavera.rhythmbattle", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"HTTPS://example.com", false},
        {" https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The device is shared by all rows and its list carries over, so each row measures growth
        // from here.
        const size_t before = device.openedUrls().size();
        device.OpenURL(c.url);
        EXPECT_EQ(device.openedUrls().size() - before, c.opened ? 1u : 0u) << c.url;
    }
    Engine::Log::SetQuiet(false);
}

}  // namespace
