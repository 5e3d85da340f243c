// The picture scripts of tools/art/, run again by the tests: each must
// reproduce the committed pictures byte for byte.
#pragma once

#include <string>

namespace qeltest {

// True when /usr/bin/python3 has the PIL and numpy the scripts draw with.
bool HaveArtPython();

// Runs tools/art/<script> with a fresh pictures folder and expects every
// file it writes to equal the committed one in data/pixmaps.  Answers how
// many files it wrote; -1 (and a failure) when the script failed.
int ExpectScriptRemakesCommittedPictures(const std::string& script);

// As ExpectScriptRemakesCommittedPictures for a script that also writes its
// block of the string-resource file: it writes into a copy of data/QEL.txt,
// which must stay as it is (the script's block equals the committed one).
int ExpectScriptRemakesCommittedPicturesAndBlock(const std::string& script);

}  // namespace qeltest
