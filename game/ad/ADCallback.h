#pragma once
// A listener for index-based rewarded videos: several offers on one screen share one listener and
// tell their videos apart by the index given to ADManager::showVideo(listener, index). Implement it
// on a component; the advert bridge keeps it as a weak reference.
namespace ad {

class ADCallback {
public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(int i) = 0;
    virtual void onVideoFailed(int i) = 0;
    virtual void onVideoClose(int i) = 0;
    virtual void onVideoShow(int i) = 0;
};

}  // namespace ad
