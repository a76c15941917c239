#include "qiv/qivbase/errors.h"

namespace qiv {

String ComponentErrorPrefix(const String& componentName) {
  // Built by appending: g++ 12 warns falsely (-Wrestrict) about chained
  // operator+ on u16string in optimised builds.
  String s;
  s.reserve(componentName.size() + 15);
  s.append(u"Component \"").append(componentName).append(u"\": ");
  return s;
}

}  // namespace qiv
