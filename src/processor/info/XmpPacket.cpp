#include "processor/info/XmpPacket.h"

#include <string_view>

#include "processor/core/TextConversion.h"

namespace zel::pivra::processor {
namespace {

enum Value { kTitle, kAuthor, kSubject, kKeywords, kCreator, kProducer };

// XML 1.0 (2.2) admits no other control characters, not even as references, and no U+FFFE or U+FFFF.
bool IsXmlCharacter(char16_t unit) {
  return (unit >= 0x20 || unit == u'\t' || unit == u'\n' || unit == u'\r') && unit != 0xFFFE && unit != 0xFFFF;
}

// The value as element content: UTF-8 in which "&", "<" and ">" are entity references, so that no value
// changes the packet's structure. Characters that XML cannot carry become "?", unpaired surrogates too.
std::string ElementText(std::u16string text) {
  for (char16_t& unit : text) {
    if (!IsXmlCharacter(unit)) unit = u'?';
  }
  std::string escaped;
  for (const char byte : WideToUtf8(text)) {
    switch (byte) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += byte;
    }
  }
  return escaped;
}

class Lines {
 public:
  void Add(std::string_view line) {
    text_.append(line);
    text_ += '\n';
  }
  // "<name>value</name>" with the value given, else the empty element "<name/>".
  void Element(std::string_view indent, std::string_view open, std::string_view close,
               const std::optional<std::u16string>& value) {
    text_.append(indent);
    if (value) {
      text_ += '<';
      text_.append(open);
      text_ += '>';
      text_ += ElementText(*value);
      text_ += "</";
      text_.append(close);
      text_ += ">\n";
    } else {
      text_ += '<';
      text_.append(close);
      text_ += "/>\n";
    }
  }
  // An alternative or sequence of one list item (RDF's containers, as Dublin Core's properties need).
  void Container(std::string_view property, std::string_view kind, std::string_view item,
                 const std::optional<std::u16string>& value) {
    const std::string name(property);
    const std::string container(kind);
    Add("         <" + name + ">");
    Add("            <" + container + ">");
    Element("               ", item, "rdf:li", value);
    Add("            </" + container + ">");
    Add("         </" + name + ">");
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::string BuildXmpPacket(const DocumentInfoValues& values) {
  Lines lines;
  lines.Add("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>");
  lines.Add(
      R"(<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="Adobe XMP Core 4.0-c316 44.253921, Sun Oct 01 2006 17:14:39">)");
  lines.Add("   <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">");
  lines.Add("      <rdf:Description rdf:about=\"\"");
  lines.Add("            xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">");
  lines.Element("         ", "pdf:Producer", "pdf:Producer", values[kProducer]);
  lines.Element("         ", "pdf:Keywords", "pdf:Keywords", values[kKeywords]);
  lines.Add("      </rdf:Description>");
  lines.Add("      <rdf:Description rdf:about=\"\"");
  lines.Add("            xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">");
  lines.Element("         ", "xap:CreatorTool", "xap:CreatorTool", values[kCreator]);
  lines.Add("         <xap:ModifyDate/>");
  lines.Add("         <xap:CreateDate/>");
  lines.Add("         <xap:MetadataDate/>");
  lines.Add("      </rdf:Description>");
  lines.Add("      <rdf:Description rdf:about=\"\"");
  lines.Add("            xmlns:dc=\"http://purl.org/dc/elements/1.1/\">");
  lines.Add("         <dc:format>application/pdf</dc:format>");
  lines.Container("dc:title", "rdf:Alt", "rdf:li xml:lang=\"x-default\"", values[kTitle]);
  lines.Container("dc:creator", "rdf:Seq", "rdf:li", values[kAuthor]);
  lines.Container("dc:description", "rdf:Alt", "rdf:li xml:lang=\"x-default\"", values[kSubject]);
  lines.Add("      </rdf:Description>");
  lines.Add("   </rdf:RDF>");
  lines.Add("</x:xmpmeta>");
  // Padding, so that an editor can grow the packet in place.
  for (int line = 0; line < 20; ++line) lines.Add(std::string(100, ' '));
  lines.Add(std::string(27, ' '));
  lines.Add("<?xpacket end=\"w\"?>");
  return lines.Take();
}

}  // namespace zel::pivra::processor
