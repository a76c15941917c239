// Uses a few routines of each kind to prove that the headers and the archive
// are complete for an outside program.
#include <cstdio>

#include "qiv/qiv.h"

int main() {
  qiv::Initialize();
  const bool ok = qiv::PackageLoaded() && qiv::uc_LnFactorial[10] == 15.1044125730755 &&
                  qiv::xmlFrameStyle[qiv::TFrameStyle::fsLowered] == u"fsLowered" &&
                  // Drawing links the system's font, PNG and PDF libraries.
                  qiv::CreateMarkAsBitmap(205, qiv::clBlack, qiv::clWhite, 300)->Width() == 517;
  qiv::Finalize();
  std::puts(ok ? "consumer ok" : "consumer FAILED");
  return ok ? 0 : 1;
}
