// The component model: assignment errors and component ownership.

#include "qiv/platform/object.h"

#include <algorithm>

#include "qiv/platform/exceptions.h"

namespace qiv {

void TPersistent::Assign(TPersistent* Source) {
  if (Source == nullptr) throw EConvertError(u"Cannot assign a nil to a " + ClassName());
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  const String dest = Dest ? Dest->ClassName() : String(u"nil");
  throw EConvertError(u"Cannot assign a " + ClassName() + u" to a " + dest);
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Owned components go first, the most recently added first; each is
  // detached beforehand so that its destructor does not search this list.
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    FComponents.pop_back();
    c->FOwner = nullptr;
    delete c;
  }
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int32_t ix) const {
  if (ix < 0 || ix >= ComponentCount()) return nullptr;
  return FComponents[static_cast<std::size_t>(ix)];
}

void TComponent::InsertComponent(TComponent* c) {
  FComponents.push_back(c);
  c->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* c) {
  const auto it = std::find(FComponents.begin(), FComponents.end(), c);
  if (it != FComponents.end()) FComponents.erase(it);
  c->FOwner = nullptr;
}

}  // namespace qiv
