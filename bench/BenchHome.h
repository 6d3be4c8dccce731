// A benchmark's own home: a fresh folder under /tmp that is HOME, the
// program folder and the data folder of a configuration store that is never
// written, with observer ABC current.
#pragma once

#include <stdlib.h>

#include "config/MyConfig.h"

namespace bench {

// `dir` is a mkdtemp template ("/tmp/pelk-bench-...-XXXXXX"), filled in
// with the folder made; false when it could not be made.
inline bool MakeBenchHome(char* dir) {
  if (!mkdtemp(dir)) return false;
  setenv("HOME", dir, 1);
  config = new wxMyConfig("Pelk");
  config->DiscardChanges();
  config->SetFolder(wxString(dir), FOLDER_PROGRAM);
  config->Write("Directories/DataPath", wxString(dir) + "/");
  g_observer = "ABC";
  return true;
}

}  // namespace bench
