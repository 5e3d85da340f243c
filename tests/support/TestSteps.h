// What a test is doing at the moment, so that a test stopped by its time
// limit (see test_main.cpp) can say where it was: the waits and the outside
// tools of the support code each name themselves for as long as they last.
#pragma once

#include <string>

namespace qeltest {

// A step under way for as long as the object lives.  Steps nest: a wait
// for the first deal holds a wait for the program's idle answer, say.
class Step {
 public:
  explicit Step(const std::string& what);
  ~Step();
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;

 private:
  unsigned long id_;
};

// The steps under way, outermost first, a line each ("  <what> (for N s)"),
// or "" when there are none.  Safe to call from any thread.
std::string StepsUnderWay();

}  // namespace qeltest
