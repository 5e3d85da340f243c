/*
 * Builds resource file paths by plain concatenation: the CD folder when the platform reports one,
 * else the data folder, then subfolder and file name.
 */
#include "framework/ResourcePath.h"

#include "framework/StringResources.h"
#include "platform/tarn.h"

std::string GetResourceBaseFolder() {
  return tarn_hascdrom() ? std::string(tarn_getcdrompath()) : std::string(tarn_getdatapath());
}

std::string MakeResourcePath(const char* subfolder, const char* fileName) {
  return GetResourceBaseFolder() + subfolder + fileName;
}

bool GetPicturePath(int32_t id, std::string* path) {
  const char* name = nullptr;
  // No entry, or a null name, answers false and clears the path, so callers never see a stale one.
  if (!GetPixmapName(id, &name) || !name) {
    path->clear();
    return false;
  }
  *path = MakeResourcePath("/pixmaps/", name);
  return true;
}
