// qiv/platform/object.h
//
// The component model the library's classes live in: TObject, TPersistent
// with Assign/AssignTo, TComponent with an owner that deletes what it owns,
// and the notify event.
#pragma once

#include <functional>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/types.h"

namespace qiv {

// The root of the object model: not copyable, with a virtual destructor and
// the class name.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  // The class name of the most derived class, e.g. u"TStringArray".
  virtual String ClassName() const { return u"TObject"; }
};

// Called with the sending object.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object whose settings can be copied to and from others (Assign).
class TPersistent : public TObject {
 public:
  String ClassName() const override { return u"TPersistent"; }
  // Copies Source's settings. The base asks Source->AssignTo(this); a null
  // Source raises EConvertError "Cannot assign a nil to a <ClassName>".
  virtual void Assign(TPersistent* Source);
  // Hands this object's settings to Dest. The base raises EConvertError "Cannot assign a
  // <ClassName> to a <Dest ClassName>" (Dest null: "... to a nil").
  virtual void AssignTo(TPersistent* Dest);
};

// The usual AssignTo of a class T: hands over to Dest->Assign(self) and
// returns true when Dest is a T; false leaves the choice to the caller
// (normally the base AssignTo, which raises the assignment error).
template <typename T>
bool AssignToSameClass(T& self, TPersistent* Dest) {
  auto* dest = dynamic_cast<T*>(Dest);
  if (dest) dest->Assign(&self);
  return dest != nullptr;
}

// An object with a name and an owner that deletes it (see the top of this
// header).
class TComponent : public TPersistent {
 public:
  // AOwner may be null; a non-null owner deletes this component when it is
  // destroyed itself.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  String ClassName() const override { return u"TComponent"; }

  // The owner given at construction (null for none).
  TComponent* Owner() const { return FOwner; }
  // The component's name, which its error messages show.
  const String& Name() const { return FName; }
  void SetName(const String& value) { FName = value; }
  // The number of components this one owns.
  int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
  // The owned component at ix (0-based), or null when out of range.
  TComponent* Components(int32_t ix) const;

 private:
  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);

  TComponent* FOwner = nullptr;
  String FName;
  std::vector<TComponent*> FComponents;
};

}  // namespace qiv
