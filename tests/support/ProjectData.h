// Points the program's folders at the project's own data folder, as the real
// program finds it beside itself: identity, data folder, string resources.
#pragma once

namespace qeltest {

// Sets the identity and the data folder (the project's data/ folder), makes
// the per-user folder under the current HOME and loads "QEL.txt" from data/.
void UseProjectData();

// Frees the string resources loaded by UseProjectData.
void ReleaseProjectData();

}  // namespace qeltest
