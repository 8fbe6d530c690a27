/*
 * Fetches a list of games over HTTPS, rotates their icons on an image, and handles one promoted
 * game taken from the remote configuration. Awake claims the single current instance, and Start
 * reads the stored promotion and requests the feed a second later. Lists and per-game icon slots
 * share one index, and a generation number ties each pending answer to the list it was asked for.
 * Icons go through LoadIcon, which tries memory, then disk, then the network. Answers may arrive
 * after the component is gone, so they test a shared alive flag first.
 */
#include "net/CC_PushMoreGames.h"

#include <filesystem>
#include <fstream>

#include "net/NetManager.h"
#include "net/NetMonobehavior.h"
#include "net/RemoteConfigData.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/web/HttpClient.h"
#include "platform/web/ImageProbe.h"
#include "platform/web/Md5.h"
#include "platform/web/Url.h"
#include "profile/CustomPlayerPrefs.h"

namespace Quavera::TavNetWork {

namespace {

// Each search starts again from the front, so a match formed by joining the text around a removed
// piece goes too. `what` must not be empty: find would keep succeeding and the loop would not end.
void Erase(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
}

void Show(Engine::Image& img, const std::string& file) {
    img.sprite = file;
    img.gameObject().SetActive(true);
}

}  // namespace

void CC_PushMoreGames::Configure(std::string feedHost, std::string dataDir) {
    feedHost_ = std::move(feedHost);
    dataDir_ = std::move(dataDir);
}

void CC_PushMoreGames::Awake() {
    // A second instance destroys its whole game object and never subscribes, so the first one
    // stays current.
    if (current_ && current_ != this) {
        world().Destroy(gameObject());
        return;
    }
    current_ = this;
    subscription_ = NetManager::Instance().AddOnCallback([this] { HandleRemoteUpdate(); });
}

void CC_PushMoreGames::OnDestroy() {
    // An instance turned away in Awake holds no subscription and must not clear the pointer to the
    // live one.
    if (current_ != this) return;
    NetManager::Instance().RemoveOnCallback(subscription_);
    *alive_ = false;
    current_ = nullptr;
}

// The stored copy is read at once as well, so a promotion received in an earlier run holds offline.
void CC_PushMoreGames::Start() {
    if (current_ != this) return;
    HandleRemoteUpdate();
    // The component is passed as a parameter because a coroutine's frame keeps its parameters,
    // whereas a capture would live in the temporary lambda and dangle after the first suspension.
    StartRoutine([](CC_PushMoreGames* self) -> Engine::Routine {
        auto wait = Engine::Wait(1);
        co_await wait;
        self->LoadDataMoreGames();
    }(this));
}

void CC_PushMoreGames::LoadDataMoreGames() {
    IdGame = NetMonobehavior::kPackageId;
    Engine::HttpClient* http = world().service<Engine::HttpClient>();
    if (feedHost_.empty() || !http) return;
    Engine::HttpRequest r;
    r.url = "https://" + feedHost_ + kFeedPath;
    r.maxBody = kMaxFeedBytes;
    // Raised when the request starts, so if two loads overlap only the answer to the later one is
    // used.
    const int generation = ++generation_;
    std::weak_ptr<bool> alive = alive_;
    http->Start(std::move(r), [this, alive, generation](const Engine::HttpResponse& answer) {
        // The alive test has to come first: generation_ is a member, and reading it through a
        // destroyed component would be invalid.
        if (alive.expired() || !*alive.lock() || generation != generation_) return;
        if (!answer.Success()) {
            Engine::Log::Warn("more-games feed: ", answer.outcome == Engine::HttpResponse::Outcome::Completed
                                                       ? "HTTP " + std::to_string(answer.status)
                                                       : answer.error);
            return;
        }
        MoreGamesFeed feed;
        const MoreGamesFeed::Result result = feed.Parse(answer.body, IdGame);
        if (result == MoreGamesFeed::Result::Empty) Engine::Log::Info("don't load!");
        if (result == MoreGamesFeed::Result::NoApps) Engine::Log::Info(" something else!");
        // Any other result returns before the lists are touched, so an earlier list stays in use.
        if (result != MoreGamesFeed::Result::Loaded) return;
        linkApp = std::move(feed.links);
        linkIcon = std::move(feed.icons);
        lstNamegames = std::move(feed.names);
        // Both per-game arrays are resized with linkApp, so one index serves them all and icon
        // paths of the old list are forgotten. The files on disk remain and are found again by
        // URL.
        iconList.assign(linkApp.size(), "");
        downloading_.assign(linkApp.size(), false);
        Engine::Log::Info("more-games feed: ", linkApp.size(), " games");
        // Iterates over a copy, so a callback may add or remove registrations without invalidating
        // the loop.
        const auto callbacks = loaded_;
        for (const auto& [id, callback] : callbacks)
            if (callback) callback();
    });
}

void CC_PushMoreGames::RandomIconMoregame(Engine::Handle<Engine::Image> img) {
    count = 0;
    StartRoutine([](CC_PushMoreGames* self, Engine::Handle<Engine::Image> image) -> Engine::Routine {
        // The handle turns false once the image is destroyed, which ends the routine at its next
        // wake-up.
        while (image) {
            self->GeneralIcon(image);
            ++self->count;
            auto wait = Engine::Wait(kRotateSeconds);
            co_await wait;
        }
    }(this, img));
}

void CC_PushMoreGames::GeneralIcon(Engine::Handle<Engine::Image> img) {
    _numb = 0;
    if (linkApp.empty()) return;
    // The index is used below without a bounds check, so this relies on Range leaving out its
    // upper end.
    const int index = world().visualRandom().Range(0, static_cast<int>(linkApp.size()));
    _numb = index;
    if (linkApp[index].empty()) return;
    urlMoregames = linkApp[index];
    if (iconList.empty() || linkIcon[index].empty()) return;
    urlIconMoreGames = linkIcon[index];
    LoadIcon(index, linkIcon[index], [this, img, index](const std::string& file) {
        // A download can outlast a rotation. If another game has been picked meanwhile, the icon
        // is still cached but not put on the image.
        if (Engine::Image* image = img.get(); image && _numb == index) Show(*image, file);
    });
}

// Hashing gives a name of fixed length with no characters from the URL that a path could not hold.
std::string CC_PushMoreGames::IconFile(const std::string& url) const {
    return dataDir_ + "/icons/" + Engine::Md5Hex(url) + ".png";
}

// index < 0: the promoted game's icon, which has no slot in the list.
void CC_PushMoreGames::LoadIcon(int index, const std::string& url,
                                std::function<void(const std::string&)> shown) {
    const bool slot = index >= 0 && static_cast<size_t>(index) < iconList.size();
    if (slot && !iconList[index].empty()) return shown(iconList[index]);
    const std::string file = IconFile(url);
    std::error_code ec;
    if (!dataDir_.empty() && std::filesystem::exists(file, ec)) {
        if (slot) iconList[index] = file;
        return shown(file);
    }
    Engine::HttpClient* http = world().service<Engine::HttpClient>();
    if (!http || dataDir_.empty() || !Engine::Url::IsSafeHttps(url)) return;
    if (slot && downloading_[index]) return;
    if (slot) downloading_[index] = true;
    Engine::HttpRequest r;
    r.url = url;
    r.maxBody = kMaxIconBytes;
    std::weak_ptr<bool> alive = alive_;
    const int generation = generation_;
    http->Start(std::move(r), [=, this](const Engine::HttpResponse& answer) {
        if (alive.expired() || !*alive.lock()) return;
        const bool current = slot && generation == generation_;
        // Cleared before the success test, so a failed download can be tried again on a later
        // rotation.
        if (current) downloading_[index] = false;
        if (!answer.Success()) return;
        int w = 0, h = 0;
        if (!Engine::PngSize(answer.body, w, h) || w > kMaxIconSide || h > kMaxIconSide) {
            Engine::Log::Warn("more-games icon refused: not a PNG of at most ", kMaxIconSide, " x ",
                              kMaxIconSide);
            return;
        }
        std::error_code made;
        std::filesystem::create_directories(dataDir_ + "/icons", made);
        // Written under a temporary name and renamed once complete, because the exists() test
        // above takes any file under the final name as a finished icon.
        const std::string temp = file + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
            if (!out) return;
        }
        std::error_code renamed;
        std::filesystem::rename(temp, file, renamed);
        if (renamed) return;
        if (current) iconList[index] = file;
        // The list changed during the download: the file stays cached, but the index may now mean
        // another game, so nothing is shown.
        if (slot && !current) return;
        shown(file);
    });
}

void CC_PushMoreGames::Open(const std::string& url) {
    // Links come from the feed or the remote configuration, and both click handlers pass through
    // this test before the device opens them.
    if (!Engine::Url::IsSafeHttps(url)) return;
    if (Engine::Device* device = world().service<Engine::Device>()) device->OpenURL(url);
}

void CC_PushMoreGames::OnClickMoreGame() {
    Open(urlMoregames);
}

void CC_PushMoreGames::CreateIconPush(Engine::Handle<Engine::Image> img) {
    if (linkIconPush.empty()) return;
    LoadIcon(-1, linkIconPush, [img](const std::string& file) {
        if (Engine::Image* image = img.get()) Show(*image, file);
    });
}

bool CC_PushMoreGames::CheckDownloadedGame() const {
    if (CustomPlayerPrefs::GetInt(keySaveGame + packagePush, 0) == 1) return true;
    return packagePush.empty();
}

void CC_PushMoreGames::OnDownloadedGame() {
    // The key includes the package, so a newly promoted game starts as not followed.
    CustomPlayerPrefs::SetInt(keySaveGame + packagePush, 1);
    Open(linkPush);
}

void CC_PushMoreGames::HandleRemoteUpdate() {
    const DataRemote& remote = RemoteConfigManager::Config().data;
    linkPush = remote.Push_Adr_linkGame;
    isPush = remote.Push_Adr_isOpenShow;
    // Cleared first, so a link without "?id=" leaves it empty, which CheckDownloadedGame answers
    // with true. A link ending in "details?id=a.b" yields "a.b".
    packagePush.clear();
    if (const size_t at = linkPush.find("?id="); at != std::string::npos) packagePush = linkPush.substr(at);
    linkIconPush = remote.Push_Adr_linkIcon;
    nameGame = remote.Push_Adr_nameGame;
    Erase(packagePush, "?id=");
    Erase(packagePush, "/id");
}

int CC_PushMoreGames::AddCbLoadMoregame(std::function<void()> callback) {
    loaded_.emplace_back(nextCallback_, std::move(callback));
    // Returns the id just stored; ids only count up, so a removed one is not handed out again.
    return nextCallback_++;
}

void CC_PushMoreGames::RemoveCbLoadMoregame(int id) {
    std::erase_if(loaded_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Quavera::TavNetWork
