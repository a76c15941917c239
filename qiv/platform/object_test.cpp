/*
 * Tests the component model and the classes built on it: owners deleting what they own, assignment
 * error messages, and TFont and TStringList behaviour. TCounted counts live instances in a static
 * counter that every test shares, so each ownership test resets it first and checks it drops to
 * zero once its owner is gone.
 */
#include "qiv/platform/object.h"

#include <gtest/gtest.h>

#include <memory>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/graphics_types.h"
#include "qiv/platform/string_list.h"

namespace qiv {
namespace {

// Counts live instances so that ownership mistakes show as leaks or double
// deletes (the sanitizer build catches the latter).
class TCounted : public TComponent {
 public:
  explicit TCounted(TComponent* owner) : TComponent(owner) { ++Alive; }
  ~TCounted() override { --Alive; }
  String ClassName() const override { return u"TCounted"; }
  static inline int Alive = 0;
};

TEST(Component, OwnerDeletesWhatItOwns) {
  TCounted::Alive = 0;
  {
    auto owner = std::make_unique<TCounted>(nullptr);
    auto* a = new TCounted(owner.get());
    // This grandchild is deleted by a's destructor when the owner deletes a, so Alive is 4: the
    // owner, a, this one and the second child.
    new TCounted(a);  // owned by an owned component
    new TCounted(owner.get());
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    // An index past the end gives null rather than raising.
    EXPECT_EQ(owner->Components(2), nullptr);
    EXPECT_EQ(a->Owner(), owner.get());
    EXPECT_EQ(TCounted::Alive, 4);
  }
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST(Component, DestroyedComponentLeavesItsOwner) {
  TCounted::Alive = 0;
  auto owner = std::make_unique<TCounted>(nullptr);
  auto* a = new TCounted(owner.get());
  auto* b = new TCounted(owner.get());
  // Deleting a directly removes it from the owner's list, so the owner's destructor later deletes
  // only b and never a second time.
  delete a;
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), b);
  owner.reset();
  EXPECT_EQ(TCounted::Alive, 0);
}

// A component whose destructor deletes a helper it made with the same owner:
// the owner's list changes while the owner is tearing it down.
class TWithHelper : public TCounted {
 public:
  TWithHelper(TComponent* owner, TComponent* helper) : TCounted(owner), FHelper(helper) {}
  ~TWithHelper() override { delete FHelper; }

 private:
  TComponent* FHelper;
};

TEST(Component, OwnedComponentMayDeleteASiblingWhileTheOwnerDies) {
  TCounted::Alive = 0;
  {
    auto owner = std::make_unique<TCounted>(nullptr);
    auto* helper = new TCounted(owner.get());
    // The owner deletes the TWithHelper first, as it was added last; its destructor deletes
    // helper, which removes itself from the owner's list mid-teardown; its own child goes after
    // that, and the loop then finds the list empty.
    new TCounted(new TWithHelper(owner.get(), helper));
    EXPECT_EQ(TCounted::Alive, 4);
  }
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST(Persistent, AssignErrorsNameBothClasses) {
  TStringList list;
  TFont font;
  const struct {
    const char* name;
    std::function<void()> action;
    const char16_t* message;
  } cases[] = {
      {"list from font", [&] { list.Assign(&font); }, u"Cannot assign a TFont to a TStringList"},
      {"font from list", [&] { font.Assign(&list); }, u"Cannot assign a TStringList to a TFont"},
      {"from nil", [&] { font.Assign(nullptr); }, u"Cannot assign a nil to a TFont"},
      {"to nil", [&] { font.AssignTo(nullptr); }, u"Cannot assign a TFont to a nil"},
  };
  // Each action must raise EConvertError; any other exception escapes and fails the test.
  for (const auto& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
}

TEST(Font, SettersAndAssignNotify) {
  TFont a;
  int changes = 0;
  TObject* sender = nullptr;
  a.SetOnChange([&](TObject* s) { ++changes, sender = s; });
  a.SetName(u"Courier");
  a.SetSize(12);
  a.SetColor(clRed);
  a.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  a.SetPixelsPerInch(144);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(sender, &a);
  // Height is in pixels, negative for a character height: 12 pt * 144 / 72 = 24.
  EXPECT_EQ(a.Height(), -24);  // 12 pt at 144 dpi
  a.SetHeight(-30);
  // Going back the other way: 30 px * 72 / 144 = 15 pt.
  EXPECT_EQ(a.Size(), 15);
  a.SetPixelsPerInch(0);  // ignored: no resolution to convert with
  EXPECT_EQ(a.PixelsPerInch(), 144);

  TFont b;
  int bChanges = 0;
  b.SetOnChange([&](TObject*) { ++bChanges; });
  b.Assign(&a);
  // Assign copies every setting and fires the change event once, not once per property.
  EXPECT_EQ(bChanges, 1);
  EXPECT_EQ(b.Name(), u"Courier");
  EXPECT_EQ(b.Size(), 15);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_TRUE(b.Style().Contains(TFontStyle::fsItalic));
  EXPECT_FALSE(b.Style().Contains(TFontStyle::fsUnderline));
  EXPECT_EQ(b.PixelsPerInch(), 144);
}

TEST(StringList, EditsAndIgnoresBadIndexes) {
  TStringList l;
  EXPECT_EQ(l.Add(u"b"), 0);
  l.Insert(0, u"a");
  // A position past Count is ignored, leaving a, b before Add.
  l.Insert(5, u"ignored");
  l.Add(u"Cc");
  l.Delete(-1);
  l.SetStrings(9, u"ignored");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l[0], u"a");
  EXPECT_EQ(l[7], u"");
  EXPECT_EQ(l.Strings(-1), u"");
  // IndexOf matches without regard to case.
  EXPECT_EQ(l.IndexOf(u"cC"), 2);
  EXPECT_EQ(l.IndexOf(u"z"), -1);
  EXPECT_EQ(l.Text(), u"a\nb\nCc\n");
  // CRLF, CR and LF each end a line, and text after the last break is a line too: x, y, z, an
  // empty line, last.
  l.SetText(u"x\r\ny\rz\n\nlast");
  EXPECT_EQ(l.Count(), 5);
  EXPECT_EQ(l[3], u"");
  EXPECT_EQ(l[4], u"last");
  TStringList copy;
  copy.Assign(&l);
  EXPECT_EQ(copy.Text(), l.Text());
}

}  // namespace
}  // namespace qiv
