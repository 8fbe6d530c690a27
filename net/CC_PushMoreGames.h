#pragma once
#include <functional>
#include <string>
#include <vector>

#include "net/MoreGamesFeed.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Image;
}

namespace Quavera::TavNetWork {

// The publisher's other games: the feed's list, an icon that rotates among them on the home screen every
// 5 s, and the single promoted game the remote configuration names. Icons are kept in the data folder
// (icons/<md5 of the URL>.png), so one is downloaded once; a download must be a PNG of at most 1 MiB and
// 1024 x 1024, and at most one download runs per feed entry.
class CC_PushMoreGames : public Engine::Component {
public:
    static constexpr double kRotateSeconds = 5;
    static constexpr size_t kMaxFeedBytes = 256 * 1024;
    static constexpr size_t kMaxIconBytes = 1024 * 1024;
    static constexpr int kMaxIconSide = 1024;
    static constexpr const char* kFeedPath = "/more_game/files/android.xml";

    static CC_PushMoreGames* current() { return current_; }

    int count = 0;                      // rotations done
    int _numb = 0;                      // index shown by the last rotation
    std::vector<std::string> iconList;  // cached icon file per feed game, "" until downloaded
    std::string IdGame;
    std::vector<std::string> linkApp, linkIcon, lstNamegames;
    std::string urlMoregames, urlIconMoreGames;
    std::string linkPush, packagePush, nameGame, linkIconPush;
    bool isPush = false;
    std::string keySaveGame = "pushDownloaded_";

    // Before Start: where the feed is ("" : no feed) and the folder the icons are kept in.
    void Configure(std::string feedHost, std::string dataDir);

    void RandomIconMoregame(Engine::Handle<Engine::Image> img);  // the rotation on img while it lives
    void GeneralIcon(Engine::Handle<Engine::Image> img);         // one rotation step
    void OnClickMoreGame();                                      // opens urlMoregames
    void CreateIconPush(Engine::Handle<Engine::Image> img);      // the promoted game's icon
    bool CheckDownloadedGame() const;                            // followed already, or nothing promoted
    void OnDownloadedGame();    // remembers it was followed and opens linkPush
    void LoadDataMoreGames();   // the feed again; a reload replaces the lists
    void HandleRemoteUpdate();  // the promoted game from the stored remote configuration

    // Raised when a feed load leaves at least one game.
    int AddCbLoadMoregame(std::function<void()> callback);
    void RemoveCbLoadMoregame(int id);

    std::string IconFile(const std::string& url) const;  // where the icon of `url` is kept

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadIcon(int index, const std::string& url, std::function<void(const std::string& file)> shown);
    void Open(const std::string& url);

    static inline CC_PushMoreGames* current_ = nullptr;
    std::string feedHost_, dataDir_;
    std::vector<bool> downloading_;
    std::vector<std::pair<int, std::function<void()>>> loaded_;
    int nextCallback_ = 1;
    int subscription_ = 0;
    int generation_ =
        0;  // bumped by each feed load, so an icon of an older list is not filed under a new index
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quavera::TavNetWork
