#include "qiv/qivbase/errors.h"

namespace qiv {

String ComponentErrorPrefix(const String& componentName) {
  return u"Component \"" + componentName + u"\": ";
}

}  // namespace qiv
