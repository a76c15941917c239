#include "qiv/filesys/unit_lifecycle.h"

#include "qiv/filesys/file_copy.h"

namespace qiv::filesys {

void initialization() {}

// Releases what the last tree copy left behind (its callback and file name).
void Finalization() {
  detail::ReleaseTreeCopyState();
}

}  // namespace qiv::filesys
