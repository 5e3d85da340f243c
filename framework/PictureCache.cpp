#include "framework/PictureCache.h"

#include <sys/stat.h>

#include <map>

#include "framework/ResourcePath.h"
#include "framework/Toplevel.h"
#include "framework/XpmReader.h"

namespace {

// What tells one file from another at the same path: a file written anew
// (a test's, or a picture replaced while the game runs) is read again.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  time_t modified = 0;
  long modifiedNs = 0;

  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified == other.modified && modifiedNs == other.modifiedNs;
  }
};

bool StampOf(const std::string& path, FileStamp* stamp) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  stamp->device = info.st_dev;
  stamp->inode = info.st_ino;
  stamp->size = info.st_size;
  stamp->modified = info.st_mtim.tv_sec;
  stamp->modifiedNs = info.st_mtim.tv_nsec;
  return true;
}

struct Entry {
  std::string path;  // the file it was read from
  FileStamp stamp;
  CachedPicture picture;
};

// Lives for the whole run; its pixmaps go with the display connection.
std::map<int32_t, Entry>& Pictures() {
  static auto* pictures = new std::map<int32_t, Entry>;
  return *pictures;
}

void Release(CachedPicture* picture) {
  if (picture->pixmap) g_object_unref(picture->pixmap);
  if (picture->mask) g_object_unref(picture->mask);
  picture->pixmap = nullptr;
  picture->mask = nullptr;
}

}  // namespace

const CachedPicture* GetCachedPicture(int32_t id, std::string* path) {
  path->clear();
  if (!GetPicturePath(id, path) || path->empty()) return nullptr;
  FileStamp stamp;
  if (!StampOf(*path, &stamp)) return nullptr;
  auto& pictures = Pictures();
  auto found = pictures.find(id);
  // The same number read from another folder (a game CD found later) or
  // from a changed file is read again.
  if (found != pictures.end() && found->second.path == *path && found->second.stamp == stamp)
    return &found->second.picture;
  GdkWindow* reference = GetReferenceWindow();
  if (!reference) return nullptr;
  CachedPicture picture{nullptr, nullptr, 0, 0};
  if (!ReadPlainXpm(*path, GetReferenceColormap(), &picture.pixmap, &picture.mask))
    picture.pixmap = gdk_pixmap_create_from_xpm(reference, &picture.mask, nullptr, path->c_str());
  if (!picture.pixmap) return nullptr;
  gdk_drawable_get_size(picture.pixmap, &picture.width, &picture.height);
  if (found != pictures.end()) {
    Release(&found->second.picture);
    pictures.erase(found);
  }
  Entry& entry = pictures[id];
  entry.path = *path;
  entry.stamp = stamp;
  entry.picture = picture;
  return &entry.picture;
}

void ForgetCachedPictures() {
  for (auto& item : Pictures()) Release(&item.second.picture);
  Pictures().clear();
}
