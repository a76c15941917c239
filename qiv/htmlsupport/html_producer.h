// qiv/htmlsupport/html_producer.h
//
// THtmlProducer fills an HTML (or any text) template: it copies the template
// to its output and hands every template tag "<#name params>" to the
// OnHTMLTag event, whose handler supplies the replacement text. Templates
// come from a string, a text file or a stream; the result is a string, a
// file, or a string stream that the producer owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// Called for each template tag with its lower-cased name and trimmed
// parameters; Replacement starts as the whole tag text and is what the
// output gets (empty drops the tag).
using TOnHTMLTagEvent = std::function<void(TObject* Sender, const String& TagName,
                                           const String& Params, String& Replacement)>;

// The template producer: see the top of this header.
class THtmlProducer : public TComponent {
 public:
  // An empty template and result, no handler.
  explicit THtmlProducer(TComponent* AOwner);
  ~THtmlProducer() override;
  String ClassName() const override { return u"THtmlProducer"; }

  // The template text.
  const String& Template() const { return FTemplate; }
  void SetTemplate(const String& value);
  // The result of the last Convert.
  const String& ConvertedHTML() const { return FConvertedHTML; }
  // The handler that supplies each tag's replacement.
  const TOnHTMLTagEvent& OnHTMLTag() const { return FOnHTMLTag; }
  void SetOnHTMLTag(TOnHTMLTagEvent value) { FOnHTMLTag = std::move(value); }

  // The template becomes every line of the text file followed by CR LF.
  // A file that cannot be opened or read raises EInOutError and leaves the
  // template unchanged.
  void ReadTemplateFromFile(const String& FName);
  template <FileSystemPath P>
  void ReadTemplateFromFile(const P& fileName) {
    ReadTemplateFromFile(PathToString(fileName));
  }
  // The template becomes the whole stream (from position 0) as 8-bit text.
  void ReadTemplateFromStream(TStream& InStream);

  // Copies the template, replacing each tag through OnHTMLTag; the result is
  // also kept as ConvertedHTML. A tag runs from "<#" to the next ">" (or the
  // end of the template). An exception of the handler propagates and leaves
  // ConvertedHTML with the text produced so far.
  String Convert();

  // Creates or overwrites the text file with ConvertedHTML as it is (no line
  // end added), in the 8-bit code page; failures raise EInOutError.
  void WriteConvertedHTMLToFile(const String& FName);
  template <FileSystemPath P>
  void WriteConvertedHTMLToFile(const P& fileName) {
    WriteConvertedHTMLToFile(PathToString(fileName));
  }
  // A string stream holding ConvertedHTML in the 8-bit code page, positioned
  // at 0. The producer owns it: it stays valid until the next call or the
  // producer's destruction.
  TStringStream* ConvertedHTMLAsStream();

 private:
  String FTemplate;
  TOnHTMLTagEvent FOnHTMLTag;
  int32_t FSPos = 0;
  String FConvertedHTML;
  std::unique_ptr<TStringStream> FStrStream;
};

}  // namespace qiv
