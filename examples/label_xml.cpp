// Writes a chart's text label into a settings file as its `custtextlbl`
// element and restores it into a new label, the way a chart saves and
// reloads its overlays.
#include <cstdio>
#include <string>

#include "qiv/qiv.h"

int main() {
  qiv::Initialize();

  qiv::TCustomTextLabel label;
  label.SetTxtLblCaption(u"Peak 1");
  label.SetTxtLblPosX(12.5);
  label.SetTxtLblPosY(-3.0);
  label.SetTxtLblMode(qiv::TTxtLblMode::tlBox);
  label.SetTxtLblColorBkg(qiv::clYellow);
  label.SetTxtLblLayer(2);

  // A settings file holds other elements too: the label writes one element
  // into a text file the caller opened, and reads it back by identifier.
  qiv::TTextFile file(u"chart.xml");
  file.Rewrite();
  label.WriteToOpenXMLFile(file, true, u"p1", 2);
  file.Close();

  file.Reset();
  std::printf("chart.xml:\n");
  while (!file.Eof()) std::printf("%s\n", qiv::StringToUtf8(file.ReadLn()).c_str());
  file.Close();

  // The restored label tells its owner about the change once, after reading.
  qiv::TCustomTextLabel restored;
  int changes = 0;
  restored.SetOnChange([&changes](qiv::TObject*) { ++changes; });
  file.Reset();
  const bool found = restored.ReadFromOpenXMLFile(file, u"p1");
  file.Close();
  if (!found) {
    std::fprintf(stderr, "no label p1 in chart.xml\n");
    return 1;
  }
  std::printf("\nrestored: caption \"%s\" at (%g, %g), layer %d, box %s, %d change call\n",
              qiv::StringToUtf8(restored.Caption()).c_str(), restored.PosX(), restored.PosY(),
              restored.Layer(), restored.Mode() == qiv::TTxtLblMode::tlBox ? "yes" : "no", changes);

  // Asking for an identifier the file does not hold leaves a label as it was.
  file.Reset();
  std::printf("label p2 found: %s\n", restored.ReadFromOpenXMLFile(file, u"p2") ? "yes" : "no");
  file.Close();

  // A label alone in a file of its own, and the same form in memory.
  label.SaveAsXMLFile(u"p1.xml", u"p1");
  qiv::TCustomTextLabel fromFile;
  const bool loaded = fromFile.LoadFromXMLFile(u"p1.xml", u"p1");
  qiv::TCustomTextLabel fromText;
  const bool parsed = fromText.ReadFromXMLText(label.XMLText(false, u"p1", 1), u"p1");
  std::printf("from p1.xml: %s, from text: %s\n",
              loaded ? qiv::StringToUtf8(fromFile.Caption()).c_str() : "-",
              parsed ? qiv::StringToUtf8(fromText.Caption()).c_str() : "-");

  qiv::Finalize();
  return 0;
}
