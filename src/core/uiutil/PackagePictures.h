// Pictures of the resource packages, set at once or after their download.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class PackagePictures {
 public:
  // Sets the picture at once, whether or not it is on the device yet.
  static void setImgAsync(qv::Widget* w, const std::string& path);
  // A picture on the device is set at once; a missing one is downloaded in
  // the background, one at a time, and set when it arrives if the widget
  // still wants it.
  void setRoleImgAsync(qv::Widget* w, const std::string& path, std::function<void()> done = nullptr);
  // The split download's report that a picture's download has finished;
  // `widget` is the handle the download was started with.
  void loadUICallBack(const std::string& path, const Value& widget);
  // Writes the list of pictures on the device when one arrived since.
  void saveMD5();
  // The split download, as the queue uses it (tests replace it).
  struct PictureStore {
    std::function<bool(const std::string& path)> present;
    std::function<void(const std::string& path, Value widget)> download;
    std::function<void(const std::string& path)> addPresent;
    std::function<void()> save;
  };
  static PictureStore& pictureStore();
  bool pictureDownloadInFlight() const;
  bool picturePollRunning() const;
  size_t pendingPictureCount() const;
};

}  // namespace core
