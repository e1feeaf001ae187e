// The part sets, part order and sizes of decks written by a JavaScript .pptx generator and by LibreOffice Impress.
#include "program_decks.h"

#include "zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include <string_view>
#include <utility>
#include <vector>

namespace deckwright::bench {

namespace {

using Method = ZipWriter::Method;

// Shorthand for std::to_string, used throughout for attribute values and part names.
std::string Num(long long v) {
    return std::to_string(v);
}

// Appends noise to out, four bytes per 32-bit draw, lowest byte first. The last draw fills only
// what is left: 6 bytes take two draws and use two bytes of the second. Bytes already in out are
// left untouched.
void AddNoise(std::string& out, std::size_t bytes, std::mt19937& rng) {
    std::size_t at = out.size();
    out.resize(at + bytes);
    for (std::size_t i = 0; i < bytes; i += 4) {
        std::uint32_t v = rng();
        for (std::size_t k = 0; k < 4 && i + k < bytes; ++k)
            out[at + i + k] = static_cast<char>(v >> (8 * k));
    }
}

// Appends v as four big-endian bytes, most significant first: 258 appends 00 00 01 02.
void Be32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        s += static_cast<char>((v >> shift) & 0xFF);
}

// Writes one PNG chunk. The four-byte length counts only the data, then come the type and the
// data, then a zlib CRC-32 computed over type and data together, as PNG defines chunks.
void PngChunk(std::string& out, std::string_view type, const std::string& data) {
    Be32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type) + data;
    out += body;
    Be32(out, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A PNG of about `bytes` bytes: its image data is compressed already, which noise stands for.
std::string Png(std::size_t bytes, int width, int height, std::mt19937& rng) {
    // The fixed eight-byte signature that every PNG file starts with.
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the literal contains zero bytes, which would otherwise
    // end it early.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    PngChunk(out, "IHDR", header);
    std::string data;
    // Sizes add up as signature 8, IHDR chunk 25, IDAT 12 plus data, and IEND 12, so the file is
    // 57 bytes plus the noise. A request for 1000 gives 936 bytes of noise and a 993-byte file.
    // Requests of 64 or less still get 16 bytes of noise, 73 bytes in all.
    AddNoise(data, bytes > 64 ? bytes - 64 : 16, rng);
    PngChunk(out, "IDAT", data);
    // IEND carries no data; its chunk is only length, type and CRC.
    PngChunk(out, "IEND", "");
    return out;
}

// Returns a blob of a 20-byte fixed header, noise and a fixed two-byte trailer. A request for 1000
// bytes gives 20 + 936 + 2 = 958 bytes.
std::string Jpeg(std::size_t bytes, std::mt19937& rng) {
    // The explicit length keeps the header's zero bytes, which would otherwise end the literal.
    std::string out("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x48\x00\x48\x00\x00", 20);
    AddNoise(out, bytes > 64 ? bytes - 64 : 16, rng);
    out += "\xFF\xD9";
    return out;
}

// PresentationML parts.

constexpr const char* kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
// Namespace URIs used in part roots: kA also serves the theme and table style parts on its own,
// and all three are combined into kPmlNs.
constexpr const char* kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kP = "http://schemas.openxmlformats.org/presentationml/2006/main";
// Attribute text with a leading space that declares the a:, r: and p: prefixes, appended to the
// root element name of each PresentationML part.
const std::string kPmlNs = std::string(" xmlns:a=\"") + kA + "\" xmlns:r=\"" + kR + "\" xmlns:p=\"" + kP + "\"";
// The prefix Rels puts in front of a short relationship type such as "slide" or "theme".
const std::string kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// One relationship. type is either a short name under kRelType or a full URI, and target is
// relative to the part that owns the .rels file.
struct Rel {
    std::string type, target;
};

// Ids follow vector order, starting at rId1, so the order a caller builds must match the r:id
// values its part uses, such as a slide's pictures at rId3 and rId4. A type containing "://" is
// treated as a full URI and gets no prefix.
std::string Rels(const std::vector<Rel>& rels) {
    std::string out = std::string(kXmlDecl) +
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < rels.size(); ++i)
        out += "<Relationship Id=\"rId" + Num(static_cast<long long>(i + 1)) + "\" Type=\"" +
               (rels[i].type.find("://") == std::string::npos ? kRelType : "") + rels[i].type + "\" Target=\"" +
               rels[i].target + "\"/>";
    return out + "</Relationships>";
}

// Twelve color scheme slots in the order Theme writes them. Each pairs an element name with the
// color markup placed inside that element.
const char* const kSchemeColors[][2] = {
    {"dk1", "<a:sysClr val=\"windowText\" lastClr=\"000000\"/>"},
    {"lt1", "<a:sysClr val=\"window\" lastClr=\"FFFFFF\"/>"},
    {"dk2", "<a:srgbClr val=\"44546A\"/>"},
    {"lt2", "<a:srgbClr val=\"E7E6E6\"/>"},
    {"accent1", "<a:srgbClr val=\"4472C4\"/>"},
    {"accent2", "<a:srgbClr val=\"ED7D31\"/>"},
    {"accent3", "<a:srgbClr val=\"A5A5A5\"/>"},
    {"accent4", "<a:srgbClr val=\"FFC000\"/>"},
    {"accent5", "<a:srgbClr val=\"5B9BD5\"/>"},
    {"accent6", "<a:srgbClr val=\"70AD47\"/>"},
    {"hlink", "<a:srgbClr val=\"0563C1\"/>"},
    {"folHlink", "<a:srgbClr val=\"954F72\"/>"},
};

// Script tag and typeface pairs. FontGroup writes one a:font element per pair, in this order, into
// both the major and the minor group.
const char* const kScriptFonts[][2] = {
    {"Jpan", "Yu Gothic"},
    {"Hang", "Malgun Gothic"},
    {"Hans", "DengXian"},
    {"Hant", "Microsoft JhengHei"},
    {"Arab", "Times New Roman"},
    {"Hebr", "Times New Roman"},
    {"Thai", "Tahoma"},
    {"Ethi", "Nyala"},
    {"Beng", "Vrinda"},
    {"Gujr", "Shruti"},
    {"Khmr", "MoolBoran"},
    {"Knda", "Tunga"},
    {"Guru", "Raavi"},
    {"Cans", "Euphemia"},
    {"Cher", "Plantagenet Cherokee"},
    {"Yiii", "Microsoft Yi Baiti"},
    {"Tibt", "Microsoft Himalaya"},
    {"Thaa", "MV Boli"},
    {"Deva", "Mangal"},
    {"Telu", "Gautami"},
    {"Taml", "Latha"},
    {"Syrc", "Estrangelo Edessa"},
    {"Orya", "Kalinga"},
    {"Mlym", "Kartika"},
    {"Laoo", "DokChampa"},
    {"Sinh", "Iskoola Pota"},
    {"Mong", "Mongolian Baiti"},
    {"Viet", "Times New Roman"},
    {"Uigh", "Microsoft Uighur"},
    {"Geor", "Sylfaen"},
    {"Armn", "Arial"},
    {"Bugi", "Leelawadee UI"},
    {"Bopo", "Microsoft JhengHei"},
    {"Java", "Javanese Text"},
    {"Lisu", "Segoe UI"},
    {"Mymr", "Myanmar Text"},
    {"Nkoo", "Ebrima"},
    {"Olck", "Nirmala UI"},
    {"Osma", "Ebrima"},
    {"Phag", "Phagspa"},
    {"Syrn", "Estrangelo Edessa"},
    {"Syrj", "Estrangelo Edessa"},
    {"Syre", "Estrangelo Edessa"},
    {"Sora", "Nirmala UI"},
    {"Tale", "Microsoft Tai Le"},
    {"Talu", "Microsoft New Tai Lue"},
    {"Tfng", "Ebrima"},
};

// Builds one font group: the given latin typeface with a fixed panose, empty east-Asian and
// complex-script typefaces, then every script font. tag names both the opening and the closing
// element.
std::string FontGroup(const char* tag, const char* latin) {
    std::string out = std::string("<a:") + tag + "><a:latin typeface=\"" + latin +
                      "\" panose=\"020F0502020204030204\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
    for (const auto& f : kScriptFonts)
        out += std::string("<a:font script=\"") + f[0] + "\" typeface=\"" + f[1] + "\"/>";
    return out + "</a:" + tag + ">";
}

// Builds a three-stop linear gradient on the placeholder color, with lum as the luminance modifier
// of every stop. Only the stop at "0" gets tint 67000, because only its text starts with '0';
// "50000" and "100000" get 73000.
std::string GradientFill(const char* lum) {
    std::string out = "<a:gradFill rotWithShape=\"1\"><a:gsLst>";
    const char* stops[] = {"0", "50000", "100000"};
    for (const char* pos : stops)
        out += std::string("<a:gs pos=\"") + pos + "\"><a:schemeClr val=\"phClr\"><a:lumMod val=\"" + lum +
               "\"/><a:satMod val=\"103000\"/><a:tint val=\"" + (pos[0] == '0' ? "67000" : "73000") +
               "\"/></a:schemeClr></a:gs>";
    return out + "</a:gsLst><a:lin ang=\"5400000\" scaled=\"0\"/></a:gradFill>";
}

// Builds a full theme under the given name: color scheme, major and minor fonts, three fill
// styles, three line styles, three effect styles and three background fills. Nothing but name
// changes the output, so both theme parts of a deck are identical.
std::string Theme(const std::string& name) {
    std::string out = std::string(kXmlDecl) + "<a:theme xmlns:a=\"" + kA + "\" name=\"" + name +
                      "\"><a:themeElements><a:clrScheme name=\"Office\">";
    for (const auto& c : kSchemeColors)
        out += std::string("<a:") + c[0] + ">" + c[1] + "</a:" + c[0] + ">";
    // The fill list holds one solid fill followed by two gradients that differ only in luminance.
    out += "</a:clrScheme><a:fontScheme name=\"Office\">" + FontGroup("majorFont", "Calibri Light") +
           FontGroup("minorFont", "Calibri") + "</a:fontScheme><a:fmtScheme name=\"Office\"><a:fillStyleLst>" +
           "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>" + GradientFill("110000") + GradientFill("102000") +
           "</a:fillStyleLst><a:lnStyleLst>";
    // The line styles differ only in width and are written thinnest first.
    for (const char* w : {"6350", "12700", "19050"})
        out += std::string("<a:ln w=\"") + w +
               "\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
               "<a:prstDash val=\"solid\"/><a:miter lim=\"800000\"/></a:ln>";
    // The first two effect styles are empty and only the third has a shadow. The background fills
    // are two solid fills followed by a gradient.
    out += "</a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle>"
           "<a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst><a:outerShdw blurRad=\"57150\" "
           "dist=\"19050\" dir=\"5400000\" algn=\"ctr\" rotWithShape=\"0\"><a:srgbClr val=\"000000\"><a:alpha "
           "val=\"63000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle></a:effectStyleLst>"
           "<a:bgFillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr "
           "val=\"phClr\"><a:tint val=\"95000\"/><a:satMod val=\"170000\"/></a:schemeClr></a:solidFill>" +
           GradientFill("98000") +
           "</a:bgFillStyleLst></a:fmtScheme></a:themeElements><a:objectDefaults/>"
           "<a:extraClrSchemeLst/></a:theme>";
    return out;
}

// Builds one transform with an offset and an extent. Values are written as plain integers, in the
// units of the callers' coordinates.
std::string Xfrm(long long x, long long y, long long cx, long long cy) {
    return "<a:xfrm><a:off x=\"" + Num(x) + "\" y=\"" + Num(y) + "\"/><a:ext cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) +
           "\"/></a:xfrm>";
}

// A placeholder description shared by masters, layouts and notes. Its text goes into the XML
// unescaped, so markup characters must already be escaped, as "&lt;#&gt;" shows.
struct Placeholder {
    const char* type; // "" for a body placeholder without a type
    // An idx of 0 writes no idx attribute.
    int idx;
    // Position and size. PlaceholderShape writes them only when asked, and LayoutPart asks only
    // when cx is not zero.
    long long x, y, cx, cy;
    const char* text;
};

// Builds one placeholder shape. The type and idx attributes are dropped when empty or zero. The
// shape name is the type, or "body" when untyped, plus the id, so id 3 with type "" gives "body
// 3".
std::string PlaceholderShape(int id, const Placeholder& ph, bool positioned) {
    std::string type = *ph.type ? std::string(" type=\"") + ph.type + "\"" : "";
    std::string idx = ph.idx ? " idx=\"" + Num(ph.idx) + "\"" : "";
    std::string out =
        "<p:sp><p:nvSpPr><p:cNvPr id=\"" + Num(id) + "\" name=\"" + (*ph.type ? ph.type : "body") + " " + Num(id) +
        "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr><p:ph" + type + idx +
        "/></p:nvPr></p:nvSpPr><p:spPr>" +
        (positioned ? Xfrm(ph.x, ph.y, ph.cx, ph.cy) + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>" : "") +
        "</p:spPr><p:txBody><a:bodyPr vert=\"horz\" lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" "
        "bIns=\"45720\" rtlCol=\"0\" anchor=\"ctr\"><a:normAutofit/></a:bodyPr><a:lstStyle/>";
    // The text is always one paragraph of one run, even when empty. An unpositioned shape has an
    // empty spPr, leaving its size and place to the master.
    out += std::string("<a:p><a:r><a:rPr lang=\"en-US\"/><a:t>") + ph.text +
           "</a:t></a:r><a:endParaRPr lang=\"en-US\"/></a:p></p:txBody></p:sp>";
    return out;
}

// Opens the common shape tree, whose group shape takes id 1, so callers number their own shapes
// from 2 to keep ids distinct within a part. The result starts with "<p:cSld>", which Master and
// LayoutPart strip so they can write cSld themselves.
std::string TreeStart() {
    return "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
           "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
           "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";
}

// The master's five placeholders, given ids 2 to 6 in this order. LayoutPart repeats the last
// three on every layout with idx raised by 8.
constexpr Placeholder kMasterPlaceholders[] = {
    {"title", 0, 838200, 365125, 10515600, 1325563, "Click to edit Master title style"},
    {"body", 1, 838200, 1825625, 10515600, 4351338, "Click to edit Master text styles"},
    {"dt", 2, 838200, 6356350, 2743200, 365125, ""},
    {"ftr", 3, 4038600, 6356350, 4114800, 365125, ""},
    {"sldNum", 4, 8610600, 6356350, 2743200, 365125, "&lt;#&gt;"},
};

// Builds paragraph properties for one outline level. With a bullet, the left margin is 228600 plus
// 457200 per level above 1 and the indent hangs back 228600, so level 3 gets marL 1143000. Without
// a bullet, level 1 starts at 0 and each level adds 457200. Size is 2800, then 2400, then 2000
// from level 3 on.
std::string LevelProps(const char* tag, int level, bool bullet) {
    long long margin = 228600 + 457200 * (level - 1);
    std::string out = std::string("<a:") + tag + " marL=\"" + Num(bullet ? margin : 457200 * (level - 1)) +
                      "\" indent=\"" + (bullet ? "-228600" : "0") +
                      "\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\">"
                      "<a:lnSpc><a:spcPct val=\"90000\"/></a:lnSpc><a:spcBef><a:spcPts val=\"" +
                      (level == 1 ? "1000" : "500") + "\"/></a:spcBef>" +
                      (bullet ? "<a:buFont typeface=\"Arial\" panose=\"020B0604020202020204\" pitchFamily=\"34\" "
                                "charset=\"0\"/><a:buChar char=\"&#8226;\"/>"
                              : "<a:buNone/>") +
                      "<a:defRPr sz=\"" +
                      Num(level == 1   ? 2800
                          : level == 2 ? 2400
                                       : 2000) +
                      "\" kern=\"1200\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill><a:latin "
                      "typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/><a:cs typeface=\"+mn-cs\"/></a:defRPr></a:" +
                      tag + ">";
    return out;
}

// Builds the slide master: background, the five master placeholders, the color map, one layout id
// per layout, and the title, body and other text styles.
std::string Master(int layouts) {
    std::string out = std::string(kXmlDecl) + "<p:sldMaster" + kPmlNs +
                      "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>" +
                      TreeStart().substr(std::string_view("<p:cSld>").size());
    int id = 2;
    // Ids run from 2, after the group shape, in the order of kMasterPlaceholders.
    for (const Placeholder& ph : kMasterPlaceholders)
        out += PlaceholderShape(id++, ph, true);
    out += "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
           "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" "
           "hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst>";
    // Layout i gets id 2147483648 + i and r:id rId i, so the master's .rels must list the layouts
    // first, in layout order. The first layout's id, 2147483649, is one above the master id in the
    // presentation part.
    for (int i = 1; i <= layouts; ++i)
        out += "<p:sldLayoutId id=\"" + Num(2147483648LL + i) + "\" r:id=\"rId" + Num(i) + "\"/>";
    // The title style has one unbulleted level, the body style nine bulleted levels, and the other
    // style a default level plus nine unbulleted levels.
    out += "</p:sldLayoutIdLst><p:txStyles><p:titleStyle>" + LevelProps("lvl1pPr", 1, false) +
           "</p:titleStyle><p:bodyStyle>";
    for (int level = 1; level <= 9; ++level)
        out += LevelProps(("lvl" + Num(level) + "pPr").c_str(), level, true);
    out += "</p:bodyStyle><p:otherStyle>" + LevelProps("defPPr", 1, false);
    for (int level = 1; level <= 9; ++level)
        out += LevelProps(("lvl" + Num(level) + "pPr").c_str(), level, false);
    return out + "</p:otherStyle></p:txStyles></p:sldMaster>";
}

// A layout's display name, its type attribute, and its own placeholders.
struct Layout {
    const char* name;
    const char* type;
    std::vector<Placeholder> placeholders;
};

// Built once, on the first call, as a function-local static, and every later call returns the same
// vector. The layout count and order used for content types, parts and master ids therefore agree.
// Placeholders with zero size take their place from the master.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        {"Title Slide",
         "title",
         {{"ctrTitle", 0, 1524000, 1122363, 9144000, 2387600, "Click to edit Master title style"},
          {"subTitle", 1, 1524000, 3602038, 9144000, 1655762, "Click to edit Master subtitle style"}}},
        {"Title and Content", "obj", {{"title", 0, 0, 0, 0, 0, "Title"}, {"", 1, 0, 0, 0, 0, "Text"}}},
        {"Section Header",
         "secHead",
         {{"title", 0, 831850, 1709738, 10515600, 2852737, "Section"},
          {"body", 1, 831850, 4589463, 10515600, 1500187, "Text"}}},
        {"Two Content",
         "twoObj",
         {{"title", 0, 0, 0, 0, 0, "Title"},
          {"", 1, 838200, 1825625, 5181600, 4351338, "Left"},
          {"", 2, 6172200, 1825625, 5181600, 4351338, "Right"}}},
        {"Comparison",
         "twoTxTwoObj",
         {{"title", 0, 839788, 365125, 10515600, 1325563, "Title"},
          {"body", 1, 839788, 1681163, 5157787, 823912, "Left heading"},
          {"", 2, 839788, 2505075, 5157787, 3684588, "Left"},
          {"body", 3, 6172200, 1681163, 5183188, 823912, "Right heading"},
          {"", 4, 6172200, 2505075, 5183188, 3684588, "Right"}}},
        {"Title Only", "titleOnly", {{"title", 0, 0, 0, 0, 0, "Title"}}},
        {"Blank", "blank", {}},
        {"Content with Caption",
         "objTx",
         {{"title", 0, 839788, 457200, 3932237, 1600200, "Title"},
          {"", 1, 5183188, 987425, 6172200, 4873625, "Content"},
          {"body", 2, 839788, 2057400, 3932237, 3811588, "Caption"}}},
        {"Picture with Caption",
         "picTx",
         {{"title", 0, 839788, 457200, 3932237, 1600200, "Title"},
          {"pic", 1, 5183188, 987425, 6172200, 4873625, ""},
          {"body", 2, 839788, 2057400, 3932237, 3811588, "Caption"}}},
        {"Title and Vertical Text", "vertTx", {{"title", 0, 0, 0, 0, 0, "Title"}, {"body", 1, 0, 0, 0, 0, "Text"}}},
        {"Vertical Title and Text",
         "vertTitleAndTx",
         {{"title", 0, 8724900, 365125, 2628900, 5811838, "Title"},
          {"body", 1, 838200, 365125, 7734300, 5811838, "Text"}}},
        {"Title, Content and Notes",
         "cust",
         {{"title", 0, 0, 0, 0, 0, "Title"},
          {"", 1, 838200, 1825625, 10515600, 3200400, "Content"},
          {"body", 2, 838200, 5126038, 10515600, 1050925, "Notes"}}},
    };
    return layouts;
}

// Builds one layout part. Its own placeholders come first, numbered from id 2, then the master's
// date, footer and number placeholders, unpositioned and with idx 10, 11 and 12. For "Title Only",
// the title is id 2 and the three repeated placeholders are ids 3 to 5.
std::string LayoutPart(const Layout& layout) {
    // cSld carries the layout name here, so TreeStart's own opening tag is cut off, as in Master.
    std::string out = std::string(kXmlDecl) + "<p:sldLayout" + kPmlNs + " type=\"" + layout.type +
                      "\" preserve=\"1\"><p:cSld name=\"" + layout.name + "\">" +
                      TreeStart().substr(std::string_view("<p:cSld>").size());
    int id = 2;
    // Only placeholders with a non-zero width get a transform; the others inherit theirs.
    for (const Placeholder& ph : layout.placeholders)
        out += PlaceholderShape(id++, ph, ph.cx != 0);
    // The date, footer and number placeholders every layout repeats from the master.
    for (const Placeholder& ph : kMasterPlaceholders)
        if (std::string_view(ph.type) == "dt" || std::string_view(ph.type) == "ftr" ||
            std::string_view(ph.type) == "sldNum")
            out += PlaceholderShape(id++, {ph.type, ph.idx + 8, 0, 0, 0, 0, ph.text}, false);
    return out + "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

// Builds a picture of fixed extent at (x, y). rel must be the rId that the slide's .rels gives the
// image, and name fills both the name and the description.
std::string Picture(int id, const std::string& rel, const std::string& name, long long x, long long y) {
    return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + Num(id) + "\" name=\"" + name + "\" descr=\"" + name +
           "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill>"
           "<a:blip r:embed=\"" +
           rel + "\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>" + Xfrm(x, y, 4572000, 3429000) +
           "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
}

// Builds a text shape with a fixed left offset, width and run formatting. A title gets a title
// placeholder, height 1143000 and size 3600. Any other shape is marked as a text box with height
// 2286000 and size 1800. The text is inserted unescaped.
std::string TextShape(int id, const std::string& name, const std::string& text, bool title, long long y) {
    std::string ph = title ? "<p:ph type=\"title\"/>" : "";
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + Num(id) + "\" name=\"" + name + "\"/><p:cNvSpPr" +
           (title ? "" : " txBox=\"1\"") + "/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr>" +
           Xfrm(457200, y, 8229600, title ? 1143000 : 2286000) +
           "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></p:spPr><p:txBody><a:bodyPr wrap=\"square\" "
           "lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" rtlCol=\"0\" anchor=\"ctr\"/><a:lstStyle/>"
           "<a:p><a:pPr algn=\"l\" indent=\"0\" marL=\"0\"><a:buNone/></a:pPr><a:r><a:rPr lang=\"en-US\" sz=\"" +
           (title ? "3600" : "1800") +
           "\" b=\"0\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"363636\"/></a:solidFill><a:latin typeface=\"Arial\" "
           "pitchFamily=\"34\" charset=\"0\"/></a:rPr><a:t>" +
           text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// Builds the notes master: six positioned placeholders with ids 2 to 7 and idx 0 to 5, the color
// map, and nine unbulleted note levels.
std::string NotesMaster() {
    std::string out = std::string(kXmlDecl) + "<p:notesMaster" + kPmlNs + ">" + TreeStart();
    int id = 2;
    for (const Placeholder& ph :
         {Placeholder{"hdr", 0, 0, 0, 2971800, 458788, ""}, Placeholder{"dt", 1, 3884613, 0, 2971800, 458788, ""},
          Placeholder{"sldImg", 2, 685800, 1143000, 5486400, 3086100, ""},
          Placeholder{"body", 3, 685800, 4400550, 5486400, 3600450, "Click to edit Master text styles"},
          Placeholder{"ftr", 4, 0, 8685213, 2971800, 458787, ""},
          Placeholder{"sldNum", 5, 3884613, 8685213, 2971800, 458787, "&lt;#&gt;"}})
        out += PlaceholderShape(id++, ph, true);
    out += "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
           "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" "
           "hlink=\"hlink\" folHlink=\"folHlink\"/><p:notesStyle>";
    for (int level = 1; level <= 9; ++level)
        out += LevelProps(("lvl" + Num(level) + "pPr").c_str(), level, false);
    return out + "</p:notesStyle></p:notesMaster>";
}

// Builds one notes slide with unpositioned slide image, body and number placeholders. The number
// uses idx 5, as in the notes master, and shows the slide number as text.
std::string NotesSlide(int slide) {
    // The pointer from Num(slide).c_str() stays valid through the PlaceholderShape call, because
    // the temporary lives until the end of the whole expression.
    return std::string(kXmlDecl) + "<p:notes" + kPmlNs + ">" + TreeStart() +
           PlaceholderShape(2, {"sldImg", 0, 0, 0, 0, 0, ""}, false) +
           PlaceholderShape(3, {"body", 1, 0, 0, 0, 0, ""}, false) +
           PlaceholderShape(4, {"sldNum", 5, 0, 0, 0, 0, Num(slide).c_str()}, false) +
           "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:notes>";
}

} // namespace

// Builds a .pptx in memory and returns its bytes. The part order is content types, properties,
// presentation, themes, layouts, slides with notes, masters, then media, and each part follows the
// folders on its path. Every slide has two text shapes and uses layout 2. Slide 1 also shows a
// PNG, plus a JPEG when n is a multiple of 3.
std::string JsGeneratorPptx(int n, int slides, std::size_t pictureBytes, bool streamed, std::mt19937& rng) {
    // layoutCount sizes the content type overrides, the layout parts, the master's id list and the
    // master's relationships, which must all agree.
    const auto& layouts = Layouts();
    const int layoutCount = static_cast<int>(layouts.size());
    // For example, decks 3, 6 and 9 get the second picture.
    bool second = n % 3 == 0;
    ZipWriter z(streamed);
    // The folders JSZip makes of the part names, each before its first part.
    std::vector<std::string> made;
    // Before adding a part, emits each folder on its path that was not yet made, outermost first.
    // "ppt/slides/slide1.xml" makes "ppt/" and then "ppt/slides/" the first time it is seen. made
    // keeps every folder already emitted, so none is emitted twice.
    auto add = [&](const std::string& name, const std::string& data) {
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            std::string folder = name.substr(0, slash + 1);
            if (std::find(made.begin(), made.end(), folder) == made.end()) {
                made.push_back(folder);
                z.folder(folder);
            }
        }
        z.add(name, data);
    };

    // types collects the overrides below and is added as the first part once complete. xml, rels,
    // jpeg and png parts get their types from the extension defaults.
    std::string types = std::string(kXmlDecl) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"rels\" "
                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
                        "Extension=\"jpeg\" ContentType=\"image/jpeg\"/><Default Extension=\"png\" "
                        "ContentType=\"image/png\"/>";
    const std::string pml = "application/vnd.openxmlformats-officedocument.presentationml.";
    // Adds one override per part. Part names take a leading slash here, unlike zip entry names.
    auto over = [&](const std::string& part, const std::string& type) {
        types += "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
    };
    over("ppt/presentation.xml", pml + "presentation.main+xml");
    // Slide and notes overrides alternate per slide, matching the one notes slide per slide that
    // the slide loop writes.
    for (int s = 1; s <= slides; ++s) {
        over("ppt/slides/slide" + Num(s) + ".xml", pml + "slide+xml");
        over("ppt/notesSlides/notesSlide" + Num(s) + ".xml", pml + "notesSlide+xml");
    }
    over("ppt/slideMasters/slideMaster1.xml", pml + "slideMaster+xml");
    for (int l = 1; l <= layoutCount; ++l)
        over("ppt/slideLayouts/slideLayout" + Num(l) + ".xml", pml + "slideLayout+xml");
    over("ppt/notesMasters/notesMaster1.xml", pml + "notesMaster+xml");
    over("ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    over("ppt/theme/theme2.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    over("ppt/presProps.xml", pml + "presProps+xml");
    over("ppt/viewProps.xml", pml + "viewProps+xml");
    over("ppt/tableStyles.xml", pml + "tableStyles+xml");
    over("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    over("docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    add("[Content_Types].xml", types + "</Types>");

    // rId1 is the presentation. The core properties type lies outside kRelType, so it is given as
    // a full URI, which Rels leaves unprefixed.
    add("_rels/.rels", Rels({{"officeDocument", "ppt/presentation.xml"},
                             {"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                              "docProps/core.xml"},
                             {"extended-properties", "docProps/app.xml"}}));
    // One title per slide. TitlesOfParts then holds slides + 1 entries, the theme name plus these
    // titles, matching the heading pair counts 1 and slides.
    std::string titles;
    for (int s = 1; s <= slides; ++s)
        titles += "<vt:lpstr>Slide " + Num(s) + "</vt:lpstr>";
    add("docProps/app.xml",
        std::string(kXmlDecl) +
            "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
            "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"><TotalTime>0</TotalTime>"
            "<Words>0</Words><Application>Microsoft Office PowerPoint</Application><PresentationFormat>On-screen "
            "Show (16:9)</PresentationFormat><Paragraphs>0</Paragraphs><Slides>" +
            Num(slides) + "</Slides><Notes>" + Num(slides) +
            "</Notes><HiddenSlides>0</HiddenSlides><MMClips>0</MMClips><ScaleCrop>false</ScaleCrop><HeadingPairs>"
            "<vt:vector size=\"4\" baseType=\"variant\"><vt:variant><vt:lpstr>Theme</vt:lpstr></vt:variant>"
            "<vt:variant><vt:i4>1</vt:i4></vt:variant><vt:variant><vt:lpstr>Slide Titles</vt:lpstr></vt:variant>"
            "<vt:variant><vt:i4>" +
            Num(slides) + "</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"" +
            Num(slides + 1) + "\" baseType=\"lpstr\"><vt:lpstr>Office Theme</vt:lpstr>" + titles +
            "</vt:vector></TitlesOfParts><Company>Acme</Company><LinksUpToDate>false</LinksUpToDate>"
            "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>16.0000"
            "</AppVersion></Properties>");
    add("docProps/core.xml",
        std::string(kXmlDecl) +
            "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
            "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<dc:title>PptxGenJS Presentation</dc:title><dc:subject>Report</dc:subject><dc:creator>Web Reports"
            "</dc:creator><cp:lastModifiedBy>Web Reports</cp:lastModifiedBy><cp:revision>1</cp:revision>"
            "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-05-14T12:30:00Z</dcterms:created><dcterms:modified "
            "xsi:type=\"dcterms:W3CDTF\">2024-05-14T12:30:00Z</dcterms:modified></cp:coreProperties>");

    // This order fixes the ids: master rId1, slides rId2 to rId(slides+1), notes master
    // rId(slides+2), then presProps, viewProps, theme and tableStyles. The presentation part below
    // uses rId1, rId(slides+2) and rId(s+1).
    std::vector<Rel> presRels = {{"slideMaster", "slideMasters/slideMaster1.xml"}};
    for (int s = 1; s <= slides; ++s)
        presRels.push_back({"slide", "slides/slide" + Num(s) + ".xml"});
    presRels.push_back({"notesMaster", "notesMasters/notesMaster1.xml"});
    // Each target is "<name>.xml" beside the presentation part, except the theme, which is at
    // "theme/theme1.xml".
    for (const char* part : {"presProps", "viewProps", "theme", "tableStyles"})
        presRels.push_back({part, std::string(part) + (std::string_view(part) == "theme" ? "/theme1.xml" : ".xml")});
    add("ppt/_rels/presentation.xml.rels", Rels(presRels));
    // The themes are identical. theme1 is tied to the slide master and theme2 to the notes master
    // by their .rels below.
    add("ppt/theme/theme1.xml", Theme("Office Theme"));
    add("ppt/theme/theme2.xml", Theme("Office Theme"));
    // The notes master id follows the slides, so with 10 slides it is rId12.
    std::string pres = std::string(kXmlDecl) + "<p:presentation" + kPmlNs +
                       " saveSubsetFonts=\"1\" autoCompressPictures=\"0\"><p:sldMasterIdLst><p:sldMasterId "
                       "id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst><p:notesMasterIdLst><p:notesMasterId "
                       "r:id=\"rId" +
                       Num(slides + 2) + "\"/></p:notesMasterIdLst><p:sldIdLst>";
    // Slide s gets id 255 + s and rId(s+1), matching the ids presRels assigned: slide 1 is id 256
    // at rId2.
    for (int s = 1; s <= slides; ++s)
        pres += "<p:sldId id=\"" + Num(255 + s) + "\" r:id=\"rId" + Num(s + 1) + "\"/>";
    pres += "</p:sldIdLst><p:sldSz cx=\"12192000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
            "<p:defaultTextStyle><a:defPPr><a:defRPr lang=\"en-US\"/></a:defPPr>";
    for (int level = 1; level <= 9; ++level)
        pres += LevelProps(("lvl" + Num(level) + "pPr").c_str(), level, false);
    add("ppt/presentation.xml", pres + "</p:defaultTextStyle></p:presentation>");
    add("ppt/presProps.xml", std::string(kXmlDecl) + "<p:presentationPr" + kPmlNs +
                                 "><p:showPr showNarration=\"1\"><p:present/><p:sldAll/><p:penClr><a:prstClr "
                                 "val=\"red\"/></p:penClr></p:showPr></p:presentationPr>");
    add("ppt/tableStyles.xml", std::string(kXmlDecl) + "<a:tblStyleLst xmlns:a=\"" + kA +
                                   "\" def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"/>");
    add("ppt/viewProps.xml", std::string(kXmlDecl) + "<p:viewPr" + kPmlNs +
                                 "><p:normalViewPr horzBarState=\"maximized\"><p:restoredLeft sz=\"15611\"/>"
                                 "<p:restoredTop sz=\"94610\"/></p:normalViewPr><p:slideViewPr><p:cSldViewPr "
                                 "snapToGrid=\"0\" snapToObjects=\"1\"><p:cViewPr varScale=\"1\"><p:scale><a:sx "
                                 "n=\"136\" d=\"100\"/><a:sy n=\"136\" d=\"100\"/></p:scale><p:origin x=\"216\" "
                                 "y=\"312\"/></p:cViewPr><p:guideLst/></p:cSldViewPr></p:slideViewPr><p:gridSpacing "
                                 "cx=\"76200\" cy=\"76200\"/></p:viewPr>");
    // Each layout has one relationship, rId1, to the single master.
    for (int l = 1; l <= layoutCount; ++l) {
        add("ppt/slideLayouts/slideLayout" + Num(l) + ".xml", LayoutPart(layouts[static_cast<std::size_t>(l - 1)]));
        add("ppt/slideLayouts/_rels/slideLayout" + Num(l) + ".xml.rels",
            Rels({{"slideMaster", "../slideMasters/slideMaster1.xml"}}));
    }
    // For each slide, in order: the slide, its .rels, its notes slide, and the notes .rels.
    for (int s = 1; s <= slides; ++s) {
        std::string slide =
            std::string(kXmlDecl) + "<p:sld" + kPmlNs + ">" + TreeStart() +
            TextShape(2, "Title 1", "Deck " + Num(n) + " Quarterly Review slide " + Num(s), true, 274638) +
            TextShape(3, "Text 2", "Body text of the slide with several words in it", false, 1600200);
        // The layout is rId1 and the notes slide rId2, so the images pushed next take rId3 and
        // rId4, the ids the Picture calls name.
        std::vector<Rel> rels = {{"slideLayout", "../slideLayouts/slideLayout2.xml"},
                                 {"notesSlide", "../notesSlides/notesSlide" + Num(s) + ".xml"}};
        // Only slide 1 gets pictures, so the deck has one or two media parts whatever its slide
        // count.
        if (s == 1) {
            rels.push_back({"image", "../media/image-1-1.png"});
            slide += Picture(4, "rId3", "Image 1", 6096000, 1600200);
            if (second) {
                rels.push_back({"image", "../media/image-1-2.jpeg"});
                slide += Picture(5, "rId4", "Image 2", 457200, 4114800);
            }
        }
        add("ppt/slides/slide" + Num(s) + ".xml",
            slide + "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>");
        add("ppt/slides/_rels/slide" + Num(s) + ".xml.rels", Rels(rels));
        add("ppt/notesSlides/notesSlide" + Num(s) + ".xml", NotesSlide(s));
        // The notes master is rId1 and the notes slide's own slide is rId2.
        add("ppt/notesSlides/_rels/notesSlide" + Num(s) + ".xml.rels",
            Rels(
                {{"notesMaster", "../notesMasters/notesMaster1.xml"}, {"slide", "../slides/slide" + Num(s) + ".xml"}}));
    }
    // Layouts take rId1 to rId(layoutCount), the ids Master writes into its layout list, and the
    // theme comes last.
    std::vector<Rel> masterRels;
    for (int l = 1; l <= layoutCount; ++l)
        masterRels.push_back({"slideLayout", "../slideLayouts/slideLayout" + Num(l) + ".xml"});
    masterRels.push_back({"theme", "../theme/theme1.xml"});
    add("ppt/slideMasters/slideMaster1.xml", Master(layoutCount));
    add("ppt/slideMasters/_rels/slideMaster1.xml.rels", Rels(masterRels));
    add("ppt/notesMasters/notesMaster1.xml", NotesMaster());
    add("ppt/notesMasters/_rels/notesMaster1.xml.rels", Rels({{"theme", "../theme/theme2.xml"}}));
    // The PNG gets the full pictureBytes request and the optional JPEG a third of it. Both follow
    // every XML part.
    add("ppt/media/image-1-1.png", Png(pictureBytes, 1280, 720, rng));
    if (second)
        add("ppt/media/image-1-2.jpeg", Jpeg(pictureBytes / 3, rng));
    return z.finish();
}

namespace {

// OpenDocument parts, as LibreOffice Impress writes them.

const char* const kOdfNamespaces[][2] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {"presentation", "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"chart", "urn:oasis:names:tc:opendocument:xmlns:chart:1.0"},
    {"dr3d", "urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0"},
    {"math", "http://www.w3.org/1998/Math/MathML"},
    {"form", "urn:oasis:names:tc:opendocument:xmlns:form:1.0"},
    {"script", "urn:oasis:names:tc:opendocument:xmlns:script:1.0"},
    {"ooo", "http://openoffice.org/2004/office"},
    {"ooow", "http://openoffice.org/2004/writer"},
    {"oooc", "http://openoffice.org/2004/calc"},
    {"dom", "http://www.w3.org/2001/xml-events"},
    {"smil", "urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"},
    {"anim", "urn:oasis:names:tc:opendocument:xmlns:animation:1.0"},
    {"rpt", "http://openoffice.org/2005/report"},
    {"of", "urn:oasis:names:tc:opendocument:xmlns:of:1.2"},
    {"xhtml", "http://www.w3.org/1999/xhtml"},
    {"grddl", "http://www.w3.org/2003/g/data-view#"},
    {"officeooo", "http://openoffice.org/2009/office"},
    {"tableooo", "http://openoffice.org/2009/table"},
    {"drawooo", "http://openoffice.org/2010/draw"},
    {"calcext", "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"},
    {"loext", "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"},
    {"field", "urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0"},
    {"css3t", "http://www.w3.org/TR/css3-text/"},
};

// Starts an OpenDocument part with the XML prolog and a root element declaring every namespace in
// the table, at version 1.3. The element is left open for the caller to fill and close.
std::string OdfRoot(const char* element) {
    std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:") + element;
    for (const auto& ns : kOdfNamespaces)
        out += std::string(" xmlns:") + ns[0] + "=\"" + ns[1] + "\"";
    return out + " office:version=\"1.3\">";
}

// Fifteen font names, which AutomaticStyles picks by index modulo 15.
const char* const kFonts[] = {"Arial",           "Calibri",          "Calibri Light",   "DejaVu Sans",
                              "Liberation Sans", "Liberation Serif", "Noto Sans",       "Noto Sans CJK SC",
                              "Open Sans",       "Source Sans Pro",  "Times New Roman", "Wingdings",
                              "Symbol",          "Segoe UI",         "Lohit Devanagari"};

// Writes one font-face declaration per name in kFonts, with the family quoted using &apos;. A name
// starting with T or L gets the generic family "roman", and any other name gets "swiss".
std::string FontFaces() {
    std::string out = "<office:font-face-decls>";
    for (const char* f : kFonts)
        out += std::string("<style:font-face style:name=\"") + f + "\" svg:font-family=\"&apos;" + f +
               "&apos;\" style:font-family-generic=\"" + (f[0] == 'T' || f[0] == 'L' ? "roman" : "swiss") +
               "\" style:font-pitch=\"variable\"/>";
    return out + "</office:font-face-decls>";
}

// Formats a length in centimetres with three decimals: 1.2 becomes "1.200cm".
std::string Cm(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3fcm", v);
    return buffer;
}

// A list style of ten levels, bullets or numbers, as Impress writes one for each outline and text box.
std::string ListStyle(const std::string& name, bool numbered) {
    // name may be empty; OdpStyles passes an empty name and cuts off the opening tag this
    // produces.
    std::string out = "<text:list-style style:name=\"" + name + "\">";
    // Each level is indented 0.6 cm more than the one above, so level 4 starts at 1.800cm.
    for (int level = 1; level <= 10; ++level) {
        std::string props = "<style:list-level-properties text:space-before=\"" + Cm(0.6 * (level - 1)) +
                            "\" text:min-label-width=\"0.6cm\"/><style:text-properties fo:font-family=\"OpenSymbol\" "
                            "style:use-window-font-color=\"true\" fo:font-size=\"45%\"/>";
        // Numbered levels use arabic numbers with a "." suffix. Bullet levels alternate between
        // two characters, one for odd levels and one for even levels.
        out += numbered
                   ? "<text:list-level-style-number text:level=\"" + Num(level) +
                         "\" style:num-suffix=\".\" style:num-format=\"1\">" + props + "</text:list-level-style-number>"
                   : "<text:list-level-style-bullet text:level=\"" + Num(level) + "\" text:bullet-char=\"" +
                         (level % 2 ? "●" : "–") + "\">" + props + "</text:list-level-style-bullet>";
    }
    return out + "</text:list-style>";
}

// About 90 KB of automatic styles: a drawing-page style per layout, graphic, presentation, paragraph and text
// styles for the shapes, a list style per outline.
std::string AutomaticStyles(int pages) {
    std::string out = "<office:automatic-styles>";
    // Four drawing-page styles, dp1 to dp4, which OdfPage picks per page with 1 + page % 4.
    for (int i = 1; i <= 4; ++i)
        out +=
            "<style:style style:name=\"dp" + Num(i) +
            "\" style:family=\"drawing-page\"><style:drawing-page-properties presentation:background-visible=\"true\" "
            "presentation:background-objects-visible=\"true\" presentation:display-footer=\"true\" "
            "presentation:display-page-number=\"false\" presentation:display-date-time=\"true\"/></style:style>";
    // Forty graphic styles whose minimum sizes grow with i, so no two are alike: gr10 has
    // min-height 1.500cm and min-width 6.000cm. OdfPage uses gr1 for notes thumbnails and gr2 for
    // pictures.
    for (int i = 1; i <= 40; ++i)
        out += "<style:style style:name=\"gr" + Num(i) +
               "\" style:family=\"graphic\" style:parent-style-name=\"objectwithoutfill\"><style:graphic-properties "
               "draw:stroke=\"none\" svg:stroke-color=\"#3465a4\" draw:fill=\"none\" draw:fill-color=\"#729fcf\" "
               "draw:textarea-horizontal-align=\"justify\" draw:textarea-vertical-align=\"middle\" "
               "draw:auto-grow-height=\"false\" fo:min-height=\"" +
               Cm(0.5 + i * 0.1) + "\" fo:min-width=\"" + Cm(4 + i * 0.2) +
               "\" fo:padding-top=\"0.125cm\" fo:padding-bottom=\"0.125cm\" fo:padding-left=\"0.25cm\" "
               "fo:padding-right=\"0.25cm\" fo:wrap-option=\"wrap\" draw:shadow-color=\"#808080\"/><loext:graphic-"
               "properties draw:fill-color=\"#729fcf\"/><style:paragraph-properties style:writing-mode=\"lr-tb\"/>"
               "</style:style>";
    // Odd presentation styles inherit Default-title and even ones Default-outline1, both defined
    // by OdpStyles. pr1 to pr3 are used on every page.
    for (int i = 1; i <= 40; ++i)
        out += "<style:style style:name=\"pr" + Num(i) + "\" style:family=\"presentation\" style:parent-style-name=\"" +
               (i % 2 ? "Default-title" : "Default-outline1") +
               "\"><style:graphic-properties draw:fill-color=\"#ffffff\" draw:auto-grow-height=\"true\" "
               "fo:min-height=\"" +
               Cm(1.5 + i * 0.05) +
               "\" style:protect=\"size\" loext:decorative=\"false\"/><style:paragraph-properties "
               "style:writing-mode=\"lr-tb\"/></style:style>";
    // Forty-eight paragraph styles whose margin, tab stop, size and font vary with i. P16 gets
    // margin 0.700cm, size 28pt and the second name in kFonts.
    for (int i = 1; i <= 48; ++i)
        out += "<style:style style:name=\"P" + Num(i) +
               "\" style:family=\"paragraph\"><loext:graphic-properties draw:fill-color=\"#ffffff\"/>"
               "<style:paragraph-properties fo:margin-left=\"" +
               Cm(0.1 * (i % 9)) +
               "\" fo:margin-right=\"0cm\" fo:margin-top=\"0cm\" fo:margin-bottom=\"0.2cm\" fo:text-indent=\"0cm\" "
               "fo:text-align=\"start\"><style:tab-stops><style:tab-stop style:position=\"" +
               Cm(1.25 + i * 0.01) +
               "\"/></style:tab-stops></style:paragraph-properties><style:text-properties fo:font-size=\"" +
               Num(12 + i % 20) + "pt\" style:font-name=\"" + kFonts[i % 15] + "\"/></style:style>";
    // Forty text styles in which the two colors alternate, every third style is bold, and each has
    // its own rsid: T1 gets "00100037" and T2 "00100074".
    for (int i = 1; i <= 40; ++i)
        out += "<style:style style:name=\"T" + Num(i) + "\" style:family=\"text\"><style:text-properties fo:color=\"#" +
               (i % 2 ? "1c1c1c" : "2a6099") + "\" loext:opacity=\"100%\" fo:font-size=\"" + Num(14 + i % 18) +
               "pt\" fo:font-weight=\"" + (i % 3 ? "normal" : "bold") + "\" style:font-name=\"" + kFonts[(i + 3) % 15] +
               "\" officeooo:rsid=\"00" + Num(100000 + i * 37) + "\"/></style:style>";
    // The number of list styles grows with the pages: 10 pages give 6 + 2 = 8, L1 to L8, with L4
    // and L8 numbered. L2, which every page's outline names, always exists because there are at
    // least six.
    int lists = 6 + pages / 4;
    for (int i = 1; i <= lists; ++i)
        out += ListStyle("L" + Num(i), i % 4 == 0);
    return out + "</office:automatic-styles>";
}

// Builds one page with a title frame, a four-point outline, a picture frame when the page number
// is at most pictures, and a notes page with a thumbnail. Style and layout names cycle with the
// page number, so page 7 uses dp4 and layout AL2T2.
std::string OdfPage(int n, int page, int pictures) {
    std::string pageName = "page" + Num(page);
    std::string out = "<draw:page draw:name=\"" + pageName + "\" draw:style-name=\"dp" + Num(1 + page % 4) +
                      "\" draw:master-page-name=\"Default\" presentation:presentation-page-layout-name=\"AL" +
                      Num(1 + page % 3) + "T" + Num(page % 5) + "\" presentation:use-footer-name=\"ftr1\">";
    out +=
        "<draw:frame presentation:style-name=\"pr1\" draw:text-style-name=\"P1\" draw:layer=\"layout\" "
        "svg:width=\"25.199cm\" svg:height=\"2.629cm\" svg:x=\"1.4cm\" svg:y=\"0.628cm\" presentation:class=\"title\" "
        "presentation:user-transformed=\"true\"><draw:text-box><text:p>Deck " +
        Num(n) + " Quarterly Review page " + Num(page) + "</text:p></draw:text-box></draw:frame>";
    out += "<draw:frame presentation:style-name=\"pr2\" draw:text-style-name=\"P2\" draw:layer=\"layout\" "
           "svg:width=\"25.199cm\" svg:height=\"9.134cm\" svg:x=\"1.4cm\" svg:y=\"3.685cm\" "
           "presentation:class=\"outline\" presentation:user-transformed=\"true\"><draw:text-box><text:list "
           "text:style-name=\"L2\">";
    // The four items use paragraph styles P3 to P6 and text styles T1 to T4.
    for (int item = 1; item <= 4; ++item)
        out += "<text:list-item><text:p text:style-name=\"P" + Num(2 + item) + "\"><text:span text:style-name=\"T" +
               Num(item) + "\">Body text of the page with several words in it, point " + Num(item) +
               "</text:span></text:p></text:list-item>";
    out += "</text:list></draw:text-box></draw:frame>";
    // The link is built exactly as LibreOfficeOdp names the stored file, so page 1 links
    // "Pictures/10000010000032000000258.png". The two must change together.
    if (page <= pictures)
        out += "<draw:frame draw:style-name=\"gr2\" draw:text-style-name=\"P10\" draw:layer=\"layout\" "
               "svg:width=\"12cm\" svg:height=\"6.75cm\" svg:x=\"8cm\" svg:y=\"7cm\"><draw:image "
               "xlink:href=\"Pictures/" +
               Num(1000000 + page) +
               "0000032000000258.png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\" "
               "draw:mime-type=\"image/png\"><text:p/></draw:image></draw:frame>";
    // The thumbnail shows this page by its number.
    out += "<presentation:notes draw:style-name=\"dp2\"><draw:page-thumbnail draw:style-name=\"gr1\" "
           "draw:layer=\"layout\" svg:width=\"14.848cm\" svg:height=\"8.35cm\" svg:x=\"3.075cm\" svg:y=\"2.257cm\" "
           "draw:page-number=\"" +
           Num(page) +
           "\" presentation:class=\"page\"/><draw:frame presentation:style-name=\"pr3\" draw:text-style-name=\"P5\" "
           "draw:layer=\"layout\" svg:width=\"16.799cm\" svg:height=\"13.364cm\" svg:x=\"2.1cm\" svg:y=\"10.583cm\" "
           "presentation:class=\"notes\" presentation:placeholder=\"true\"><draw:text-box/></draw:frame>"
           "</presentation:notes></draw:page>";
    return out;
}

// Builds content.xml with the root, empty scripts, font faces, automatic styles sized by the page
// count, a footer declaration named ftr1 that each page's use-footer-name refers to, and then the
// pages. pictures must equal the number of picture files stored.
std::string OdpContent(int n, int pages, int pictures) {
    std::string out = OdfRoot("document-content") + "<office:scripts/>" + FontFaces() + AutomaticStyles(pages) +
                      "<office:body><office:presentation><presentation:footer-decl presentation:name=\"ftr1\">Acme "
                      "Corporation confidential</presentation:footer-decl>";
    for (int p = 1; p <= pages; ++p)
        out += OdfPage(n, p, pictures);
    return out + "<presentation:settings presentation:mouse-visible=\"false\"/></office:presentation></office:body>"
                 "</office:document-content>";
}

// Builds a master placeholder frame on the background-objects layer with a fixed x and width. y
// and h are centimetres formatted by Cm, and inside goes into the text box as given.
std::string MasterFrame(const char* cls, const char* style, double y, double h, const std::string& inside) {
    return std::string("<draw:frame presentation:style-name=\"") + style +
           "\" draw:layer=\"backgroundobjects\" svg:width=\"25.199cm\" svg:height=\"" + Cm(h) +
           "\" svg:x=\"1.4cm\" svg:y=\"" + Cm(y) + "\" presentation:class=\"" + cls +
           "\" presentation:placeholder=\"true\"><draw:text-box>" + inside + "</draw:text-box></draw:frame>";
}

// Builds styles.xml: font faces, the common styles, the automatic styles used by the masters, and
// two master pages.
std::string OdpStyles() {
    std::string out = OdfRoot("document-styles") + FontFaces() +
                      "<office:styles><draw:gradient draw:name=\"Gradient_1\" draw:style=\"linear\" "
                      "draw:start-color=\"#ffffff\" draw:end-color=\"#dddddd\" draw:angle=\"0deg\" draw:border=\"0%\"/>"
                      "<draw:marker draw:name=\"Arrow\" svg:viewBox=\"0 0 20 30\" svg:d=\"M10 0l-10 30h20z\"/>"
                      "<style:default-style style:family=\"graphic\"><style:graphic-properties svg:stroke-color="
                      "\"#3465a4\" draw:fill-color=\"#729fcf\" fo:wrap-option=\"no-wrap\"/><style:paragraph-properties "
                      "style:text-autospace=\"ideograph-alpha\" style:punctuation-wrap=\"simple\" "
                      "style:line-break=\"strict\" style:writing-mode=\"lr-tb\" style:font-independent-line-spacing="
                      "\"false\"><style:tab-stops/></style:paragraph-properties><style:text-properties "
                      "style:use-window-font-color=\"true\" style:font-name=\"Liberation Serif\" fo:font-size=\"24pt\" "
                      "fo:language=\"en\" fo:country=\"US\"/></style:default-style>";
    // Graphic styles (shapes, lines, arrows, callouts) and each master's title, outline levels and notes.
    const char* const kGraphics[] = {"standard",
                                     "objectwithoutfill",
                                     "Object_20_with_20_no_20_fill_20_and_20_no_20_line",
                                     "Text",
                                     "A4",
                                     "Title_20_A4",
                                     "Heading_20_A4",
                                     "Text_20_A4",
                                     "A0",
                                     "Title_20_A0",
                                     "Heading_20_A0",
                                     "Text_20_A0",
                                     "Graphic",
                                     "Shapes",
                                     "Filled",
                                     "Filled_20_Blue",
                                     "Filled_20_Green",
                                     "Filled_20_Red",
                                     "Filled_20_Yellow",
                                     "Outlined",
                                     "Outlined_20_Blue",
                                     "Outlined_20_Green",
                                     "Outlined_20_Red",
                                     "Outlined_20_Yellow",
                                     "Lines",
                                     "Arrow_20_Line",
                                     "Arrow_20_Dashed"};
    // Every listed name gets the same full graphic style, so only the name differs.
    for (const char* g : kGraphics)
        out += std::string("<style:style style:name=\"") + g +
               "\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"solid\" svg:stroke-width=\"0cm\" "
               "svg:stroke-color=\"#3465a4\" draw:marker-start-width=\"0.2cm\" draw:marker-end-width=\"0.2cm\" "
               "draw:fill=\"solid\" draw:fill-color=\"#729fcf\" fo:padding-top=\"0.125cm\" fo:padding-bottom="
               "\"0.125cm\" fo:padding-left=\"0.25cm\" fo:padding-right=\"0.25cm\" draw:shadow=\"hidden\" "
               "draw:shadow-offset-x=\"0.2cm\" draw:shadow-offset-y=\"0.2cm\" draw:shadow-color=\"#808080\"/>"
               "<style:paragraph-properties style:writing-mode=\"lr-tb\"/><style:text-properties "
               "style:font-name=\"Liberation Sans\" fo:font-family=\"&apos;Liberation Sans&apos;\" fo:font-size="
               "\"18pt\" fo:font-style=\"normal\" fo:text-shadow=\"none\" style:text-underline-style=\"none\" "
               "fo:font-weight=\"normal\" style:font-size-asian=\"18pt\" style:font-size-complex=\"18pt\"/>"
               "</style:style>";
    // The five Default-* presentation styles share one body. Default-title is the parent of the
    // odd pr styles in content.xml.
    for (const char* kind : {"backgroundobjects", "background", "notes", "subtitle", "title"})
        out += std::string("<style:style style:name=\"Default-") + kind +
               "\" style:family=\"presentation\"><style:graphic-properties draw:stroke=\"none\" draw:fill=\"none\" "
               "draw:textarea-vertical-align=\"middle\"/><style:paragraph-properties fo:text-align=\"center\"/>"
               "<style:text-properties fo:font-size=\"44pt\" style:font-name=\"Liberation Sans\"/></style:style>";
    // Outline levels 1 to 9, each level after the first inheriting the one above. The list style
    // is embedded under the level's own name: the opening tag of ListStyle("", false) is cut off,
    // and its closing tag closes the one opened here. Level 1 gets 0.460cm and 30pt, level 9 gets
    // 0.140cm and 14pt.
    for (int level = 1; level <= 9; ++level)
        out += "<style:style style:name=\"Default-outline" + Num(level) + "\" style:family=\"presentation\"" +
               (level > 1 ? " style:parent-style-name=\"Default-outline" + Num(level - 1) + "\"" : std::string()) +
               "><style:graphic-properties draw:stroke=\"none\" draw:fill=\"none\"><text:list-style "
               "style:name=\"Default-outline" +
               Num(level) + "\">" +
               ListStyle("", false).substr(std::string_view("<text:list-style style:name=\"\">").size()) +
               "</style:graphic-properties><style:paragraph-properties fo:margin-top=\"" + Cm(0.5 - level * 0.04) +
               "\" fo:margin-bottom=\"0cm\"/><style:text-properties fo:font-size=\"" + Num(32 - 2 * level) +
               "pt\"/></style:style>";
    // The automatic styles of styles.xml: page layout PM0 and drawing-page style Mdp1, which every
    // master page names, plus MP1 to MP12 and list style ML1.
    out += "</office:styles><office:automatic-styles><style:page-layout style:name=\"PM0\"><style:page-layout-"
           "properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" "
           "fo:page-width=\"28cm\" fo:page-height=\"15.75cm\" style:print-orientation=\"landscape\"/></style:page-"
           "layout><style:style style:name=\"Mdp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
           "draw:background-size=\"full\"/></style:style>";
    for (int i = 1; i <= 12; ++i)
        out += "<style:style style:name=\"MP" + Num(i) +
               "\" style:family=\"paragraph\"><style:text-properties fo:font-size=\"14pt\"/></style:style>";
    out += ListStyle("ML1", false) + "</office:automatic-styles><office:master-styles>";
    // Two masters, each with its placeholders, the footer fields, and a notes page.
    for (const char* master : {"Default", "Title_20_Content"}) {
        out += std::string("<style:master-page style:name=\"") + master + "\" style:display-name=\"" + master +
               "\" style:page-layout-name=\"PM0\" draw:style-name=\"Mdp1\">";
        out +=
            MasterFrame("title", "Default-title", 0.628, 2.629, "<text:p>Click to edit the title text format</text:p>");
        // Seven outline lists. Level 1 is a single list, and every deeper level is a list nested
        // once inside it, told apart only by its text.
        std::string outline;
        for (int level = 1; level <= 7; ++level)
            outline += "<text:list text:style-name=\"ML1\"><text:list-item>" +
                       std::string(level > 1 ? "<text:list><text:list-item>" : "") + "<text:p>" +
                       (level == 1 ? "Click to edit the outline text format" : "Outline level " + Num(level)) +
                       "</text:p>" + (level > 1 ? "</text:list-item></text:list>" : "") +
                       "</text:list-item></text:list>";
        out += MasterFrame("outline", "Default-outline1", 3.685, 9.134, outline);
        // The date, footer and page number frames share y and height and differ only in paragraph
        // style, MP1 to MP3, and field.
        out += MasterFrame("date-time", "MP1", 14.348, 1.086,
                           "<text:p text:style-name=\"MP1\"><presentation:date-time/></text:p>");
        out += MasterFrame("footer", "MP2", 14.348, 1.086,
                           "<text:p text:style-name=\"MP2\"><presentation:footer/></text:p>");
        out += MasterFrame("page-number", "MP3", 14.348, 1.086,
                           "<text:p text:style-name=\"MP3\"><text:page-number>&lt;number&gt;</text:page-number>"
                           "</text:p>");
        // Each master also carries a notes page with a page thumbnail and a notes placeholder.
        out += "<presentation:notes style:page-layout-name=\"PM0\"><draw:page-thumbnail presentation:style-name="
               "\"Default-title\" draw:layer=\"backgroundobjects\" svg:width=\"13.968cm\" svg:height=\"7.857cm\" "
               "svg:x=\"3.516cm\" svg:y=\"2.16cm\" presentation:class=\"page\"/>" +
               MasterFrame("notes", "Default-notes", 11.16, 9.425, "<text:p/>") + "</presentation:notes>";
        out += "</style:master-page>";
    }
    return out + "</office:master-styles></office:document-styles>";
}

// Builds meta.xml, where only the editing cycle count varies, as 1 + n % 9: deck 12 gets 4.
std::string OdpMeta(int n) {
    return OdfRoot("document-meta") +
           "<office:meta><meta:creation-date>2024-05-14T12:30:00.000000000</meta:creation-date><dc:date>"
           "2024-05-14T13:02:11.424000000</dc:date><meta:editing-duration>PT31M12S</meta:editing-duration>"
           "<meta:editing-cycles>" +
           Num(1 + n % 9) +
           "</meta:editing-cycles><meta:generator>LibreOffice/7.5.3.2$Linux_X86_64 LibreOffice_project/"
           "50$Build-2</meta:generator><meta:document-statistic meta:object-count=\"12\"/></office:meta>"
           "</office:document-meta>";
}

// Builds settings.xml. The config prefix is not in kOdfNamespaces, so the item set declares it
// itself.
std::string OdpSettings() {
    std::string out = OdfRoot("document-settings") +
                      "<office:settings><config:config-item-set config:name=\"ooo:view-settings\" "
                      "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\">";
    const char* const kItems[] = {"VisibleAreaTop",
                                  "VisibleAreaLeft",
                                  "VisibleAreaWidth",
                                  "VisibleAreaHeight",
                                  "GridCoarseWidth",
                                  "GridCoarseHeight",
                                  "GridFineWidth",
                                  "GridFineHeight",
                                  "GridSnapWidthXNumerator",
                                  "GridSnapWidthXDenominator",
                                  "GridSnapWidthYNumerator",
                                  "GridSnapWidthYDenominator",
                                  "SnapLinesDrawing",
                                  "SnapLinesNotes",
                                  "SnapLinesHandout",
                                  "SelectedPage",
                                  "IsLayerMode",
                                  "IsDoubleClickTextEdit",
                                  "IsClickChangeRotation",
                                  "SlidesPerRow",
                                  "EditMode",
                                  "PageKind",
                                  "ZoomOnPage",
                                  "PrinterIndependentLayout",
                                  "IsSnapToGrid",
                                  "IsSnapToPageMargins",
                                  "IsSnapToSnapLines",
                                  "IsSnapToObjectFrame",
                                  "IsSnapToObjectPoints",
                                  "IsPlusHandlesAlwaysVisible",
                                  "IsFrameDragSingles",
                                  "EliminatePolyPointLimitAngle",
                                  "IsEliminatePolyPoints",
                                  "VisibleLayers",
                                  "PrintableLayers",
                                  "LockedLayers"};
    // Writes three blocks of every item in kItems, each value taken from the view and the item
    // name's length: view 1 and "EditMode" (8 characters) give 1000 + 8 * 37 = 1296.
    for (int view = 0; view < 3; ++view)
        for (const char* item : kItems)
            out += std::string("<config:config-item config:name=\"") + item + "\" config:type=\"int\">" +
                   Num(view * 1000 + static_cast<int>(std::string_view(item).size()) * 37) + "</config:config-item>";
    return out + "</config:config-item-set></office:settings></office:document-settings>";
}

// Lists the package root, each picture path, the four XML parts and the thumbnail. The mimetype
// and the folders get no entry.
std::string OdpManifest(const std::vector<std::string>& pictures) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest xmlns:manifest=\"urn:oasis:"
                      "names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\"><manifest:file-entry "
                      "manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"application/vnd.oasis."
                      "opendocument.presentation\"/>";
    for (const std::string& p : pictures)
        out += "<manifest:file-entry manifest:full-path=\"" + p + "\" manifest:media-type=\"image/png\"/>";
    for (const char* part : {"content.xml", "styles.xml", "meta.xml", "settings.xml"})
        out +=
            std::string("<manifest:file-entry manifest:full-path=\"") + part + "\" manifest:media-type=\"text/xml\"/>";
    return out + "<manifest:file-entry manifest:full-path=\"Thumbnails/thumbnail.png\" manifest:media-type="
                 "\"image/png\"/></manifest:manifest>";
}

} // namespace

// Builds a .odp in memory in this order: stored mimetype, empty configuration folders, pictures,
// content, styles, meta, thumbnail, settings and manifest. It returns the bytes that
// ZipWriter::finish gives.
std::string LibreOfficeOdp(int n, int pages, std::size_t pictureBytes, std::mt19937& rng) {
    ZipWriter z(true);
    // mimetype is added before anything else and with Method::Store, since an OpenDocument package
    // expects it first and uncompressed.
    z.add("mimetype", "application/vnd.oasis.opendocument.presentation", Method::Store);
    for (const char* folder :
         {"Configurations2/toolpanel/", "Configurations2/menubar/", "Configurations2/toolbar/",
          "Configurations2/floater/", "Configurations2/popupmenu/", "Configurations2/progressbar/",
          "Configurations2/statusbar/", "Configurations2/images/Bitmaps/", "Configurations2/accelerator/"})
        z.folder(folder);
    // One to three pictures share pictureBytes, so deck 4 gets 2 pictures of about half the
    // request each.
    int pictures = 1 + n % 3;
    std::vector<std::string> names;
    for (int p = 1; p <= pictures; ++p) {
        // Names follow the pattern OdfPage links, so page p shows picture p for every p up to
        // pictures.
        names.push_back("Pictures/" + Num(1000000 + p) + "0000032000000258.png");
        // Images are stored as they are: they are compressed already.
        z.add(names.back(), Png(pictureBytes / static_cast<std::size_t>(pictures), 800, 600, rng), Method::Store);
    }
    // content.xml receives the same picture count, so its frames match the stored files.
    z.add("content.xml", OdpContent(n, pages, pictures));
    z.add("styles.xml", OdpStyles());
    z.add("meta.xml", OdpMeta(n));
    // The thumbnail request grows with n % 7, so deck 4 asks for 16000 bytes.
    z.add("Thumbnails/thumbnail.png", Png(12000 + static_cast<std::size_t>(n % 7) * 1000, 256, 144, rng),
          Method::Store);
    z.add("settings.xml", OdpSettings());
    // The manifest comes last, once every picture name is known.
    z.add("META-INF/manifest.xml", OdpManifest(names));
    return z.finish();
}

} // namespace deckwright::bench
