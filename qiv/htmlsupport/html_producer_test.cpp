/*
 * Exercises THtmlProducer: how Convert splits tags, shown with an echoing handler; keeping,
 * replacing and dropping tags; and handlers that throw or replace the template mid-run. It also
 * covers template input from a file and a stream, output to a file and a stream in the 8-bit code
 * page, and ownership by a TComponent.
 */
#include "qiv/htmlsupport/html_producer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Reads the file as raw bytes so the 8-bit output can be compared exactly.
std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(THtmlProducer, ConvertHandsEachTagToTheHandler) {
  // Joining name and params with "|" shows how Convert split each tag. "<#Name  x=1 >" gives the
  // lower-cased "name" and "x=1" with the blanks around it removed, and a tag without ">" runs to
  // the end of the template.
  const auto echo = [](TObject*, const String& name, const String& params, String& r) {
    r = name + u"|" + params;
  };
  const struct {
    String tpl;
    String expected;
  } cases[] = {
      {u"a<#Name  x=1 >b", u"aname|x=1b"},
      {u"x < y <b>", u"x < y <b>"},
      {u"end<", u"end<"},
      {u"end<#tag", u"endtag|"},
      {u"<#a><#B c>", u"a|b|c"},
      {u"<#t p>q>", u"t|pq>"},  // the first ">" ends the tag
      {u"", u""},
  };
  THtmlProducer p(nullptr);
  p.SetOnHTMLTag(echo);
  for (const auto& c : cases) {
    p.SetTemplate(c.tpl);
    EXPECT_EQ(p.Convert(), c.expected) << StringToUtf8(c.tpl);
    EXPECT_EQ(p.ConvertedHTML(), c.expected);
  }
}

TEST(THtmlProducer, HandlerCanKeepReplaceOrDropTags) {
  THtmlProducer p(nullptr);
  p.SetTemplate(u"<#date>, <#time><#drop me> <#other x>");
  // Without a handler each tag keeps its whole text, so the output equals the template.
  EXPECT_EQ(p.Convert(), p.Template());  // no handler: unchanged
  p.SetOnHTMLTag([&p](TObject* sender, const String& name, const String&, String& r) {
    EXPECT_EQ(sender, &p);
    if (name == u"date") r = u"D";
    if (name == u"time") r = u"T";
    if (name == u"drop") r.clear();
  });
  EXPECT_EQ(p.Convert(), u"D, T <#other x>");
  // Convert starts from an empty result and position each time, so a second run gives the same
  // output.
  EXPECT_EQ(p.Convert(), u"D, T <#other x>");  // each run starts afresh
}

TEST(THtmlProducer, HandlerExceptionKeepsTextProducedSoFar) {
  THtmlProducer p(nullptr);
  p.SetTemplate(u"ok <#a> <#fail> never");
  p.SetOnHTMLTag([](TObject*, const String& name, const String&, String& r) {
    if (name == u"fail") throw std::runtime_error("handler");
    r = u"A";
  });
  // Convert stores the text made before the failing tag as ConvertedHTML, then rethrows the
  // handler's exception.
  EXPECT_THROW(p.Convert(), std::runtime_error);
  EXPECT_EQ(p.ConvertedHTML(), u"ok A ");
}

TEST(THtmlProducer, HandlerMayReplaceTheTemplateWhileConverting) {
  THtmlProducer p(nullptr);
  p.SetTemplate(u"<#x>tail<#y>");
  p.SetOnHTMLTag([&p](TObject*, const String&, const String&, String& r) {
    p.SetTemplate(u"");
    r = u"-";
  });
  // Convert scans its own copy of the template, so emptying the template inside the handler does
  // not stop the run; both tags are replaced.
  EXPECT_EQ(p.Convert(), u"-tail-");
}

TEST(THtmlProducer, TemplateFromFileAndStreamOutputToFileAndStream) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto in = dir / "qiv_producer_in.html";
  const auto out = dir / "qiv_producer_out.html";
  {
    std::ofstream f(in, std::ios::binary);
    f << "a\nb";
  }
  THtmlProducer p(nullptr);
  p.ReadTemplateFromFile(Utf8ToString(in.string()));
  // Every line read is followed by CR LF, the last one included, although the file has a bare LF
  // and no final line end.
  EXPECT_EQ(p.Template(), u"a\r\nb\r\n");

  EXPECT_THROW(p.ReadTemplateFromFile(Utf8ToString((dir / "qiv_no_such_file").string())),
               EInOutError);
  EXPECT_EQ(p.Template(), u"a\r\nb\r\n");

  TStringStream src{std::string("x<#v>\xE9")};
  // Starting at 3 shows that ReadTemplateFromStream rewinds to 0; byte 0xE9 is read as character
  // U+00E9.
  src.SetPosition(3);
  p.ReadTemplateFromStream(src);
  EXPECT_EQ(p.Template(), u"x<#v>\u00E9");
  p.SetOnHTMLTag([](TObject*, const String&, const String&, String& r) { r = u"\u20AC"; });
  p.Convert();

  p.WriteConvertedHTMLToFile(Utf8ToString(out.string()));
  // The handler's euro sign is written as byte 0x80, its Windows-1252 value, and no line end
  // follows it.
  EXPECT_EQ(ReadFileBytes(out), "x\x80\xE9");  // 8-bit code page, no line end added

  TStringStream* s1 = p.ConvertedHTMLAsStream();
  EXPECT_EQ(s1->Position(), 0);
  EXPECT_EQ(s1->DataString(), "x\x80\xE9");
  // The second call destroys the first stream, so s1 must not be used after it.
  TStringStream* s2 = p.ConvertedHTMLAsStream();
  EXPECT_EQ(s2->DataString(), "x\x80\xE9");

  // Writing into a directory that does not exist fails with EInOutError.
  EXPECT_THROW(p.WriteConvertedHTMLToFile(Utf8ToString((dir / "no_dir" / "x.html").string())),
               EInOutError);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}

TEST(THtmlProducer, OwnedByItsOwner) {
  TComponent owner(nullptr);
  auto* p = new THtmlProducer(&owner);
  p->SetTemplate(u"t");
  p->ConvertedHTMLAsStream();
  // The producer is registered with its owner, which counts one component.
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(p->ClassName(), u"THtmlProducer");
}  // the owner deletes the producer and the producer its stream

}  // namespace
}  // namespace qiv
