#include "framework/ResourcePath.h"

#include <cstdlib>

#include "framework/StringResources.h"

std::string GetResourceBaseFolder() {
  // The data folder as the platform layer will name it: the data-folder
  // variable when set, else the current folder.  (No CD-ROM is known yet.)
  const char* data = std::getenv("QEL_DEMO_DATA");
  return (data && *data) ? std::string(data) : std::string(".");
}

std::string MakeResourcePath(const char* subfolder, const char* fileName) {
  return GetResourceBaseFolder() + subfolder + fileName;
}

bool GetPicturePath(int32_t id, std::string* path) {
  const char* name = nullptr;
  if (!GetPixmapName(id, &name) || !name) {
    path->clear();
    return false;
  }
  *path = MakeResourcePath("/pixmaps/", name);
  return true;
}
