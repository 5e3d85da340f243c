// Where pictures and sounds are read from.
//
// The base folder is the mounted game CD's folder when one is known, else the
// data folder; a file's path is the base folder, the subfolder ("/pixmaps/"
// or "/sounds/", slashes included) and the file name, with nothing added or
// removed.
#pragma once

#include <cstdint>
#include <string>

// The base folder as it stands (no slash added or removed).
std::string GetResourceBaseFolder();

// Base folder + subfolder + fileName.
std::string MakeResourcePath(const char* subfolder, const char* fileName);

// The path of pixmap resource id; false (and an empty path) when the pixmap
// table has no entry for id.
bool GetPicturePath(int32_t id, std::string* path);
