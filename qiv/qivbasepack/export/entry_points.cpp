// The C entry points of the loadable package. A host that loads the shared
// object calls Initialize after each load and Finalize before each unload;
// nested loads start and stop every unit once.
#include "qiv/qivbasepack/package.h"

extern "C" {

__attribute__((visibility("default"))) const qiv::TPackageInfoTable* GetPackageInfoTable() {
  return qiv::GetPackageInfoTable();
}

__attribute__((visibility("default"))) void Initialize() {
  qiv::Initialize();
}

__attribute__((visibility("default"))) void Finalize() {
  qiv::Finalize();
}

}  // extern "C"
