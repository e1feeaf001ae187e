// PresentationML packages with slide layouts, charts, diagrams and document properties, built on PptxEntries, and
// the shapes that reach into them.
#pragma once

#include "support/fixtures.h"

#include <optional>
#include <string>
#include <vector>

namespace deckwright::test {

struct PptxRel {
    std::string id;
    std::string type; // the last segment of an officeDocument relationship type, or a whole URI
    std::string target;
};

inline std::string RelsXml(const std::vector<PptxRel>& rels) {
    std::string x = "<?xml version=\"1.0\"?><Relationships "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& r : rels)
        x += "<Relationship Id=\"" + r.id + "\" Type=\"" +
             (r.type.find("://") != std::string::npos
                  ? r.type
                  : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + r.type) +
             "\" Target=\"" + r.target + "\"/>";
    return x + "</Relationships>";
}

// A slide, layout or master part (root "sld", "sldLayout", "sldMaster") around the inner XML of its shape tree.
inline std::string PmlPart(const std::string& root, const std::string& attributes, const std::string& tree) {
    return "<?xml version=\"1.0\"?><p:" + root + " xmlns:p=\"" + kPmlNs + "\" xmlns:a=\"" + kDmlNs + "\" xmlns:r=\"" +
           kRelNs + "\"" + (attributes.empty() ? "" : " " + attributes) + "><p:cSld><p:spTree>" + tree +
           "</p:spTree></p:cSld></p:" + root + ">";
}

// Replaces the entry of that name, or adds one.
inline void PutEntry(std::vector<ZipEntry>& entries, const std::string& name, const std::string& data) {
    for (auto& e : entries)
        if (e.name == name) {
            e.data = data;
            return;
        }
    entries.push_back({name, data});
}

struct PptxDeck {
    struct Slide {
        std::string tree;
        std::string attributes;    // of p:sld, such as showMasterSp="0"
        int layout = 1;            // which of the layouts, from 1; 0 for none
        std::vector<PptxRel> rels; // more relationships (charts, diagrams), targets relative to ppt/slides/
    };
    struct Layout {
        std::string tree;
        std::string attributes;
    };
    std::vector<Slide> slides;
    std::vector<Layout> layouts = {Layout{}};
    std::string masterTree;
    std::vector<ZipEntry> parts;          // more parts by their full names
    std::optional<std::string> coreTitle; // docProps/core.xml with this dc:title (XML), when set
    std::string corePart = "docProps/core.xml";
    bool coreLinked = true; // whether the package's relationships name the core part
};

// The slides are ppt/slides/slideN.xml, the layouts ppt/slideLayouts/slideLayoutN.xml, all of one master. A slide
// may use a layout number past the layouts, whose part is then missing.
inline std::vector<ZipEntry> PptxDeckEntries(const PptxDeck& deck) {
    PptxSpec base;
    for (const auto& s : deck.slides)
        base.slides.push_back(s.tree);
    base.masterTree = deck.masterTree;
    std::vector<ZipEntry> e = PptxEntries(base);
    for (std::size_t i = 0; i < deck.slides.size(); ++i) {
        const auto& s = deck.slides[i];
        std::string name = "slide" + std::to_string(i + 1) + ".xml";
        PutEntry(e, "ppt/slides/" + name, PmlPart("sld", s.attributes, s.tree));
        std::vector<PptxRel> rels = s.rels;
        if (s.layout > 0)
            rels.push_back(
                {"rIdLayout", "slideLayout", "../slideLayouts/slideLayout" + std::to_string(s.layout) + ".xml"});
        PutEntry(e, "ppt/slides/_rels/" + name + ".rels", RelsXml(rels));
    }
    for (std::size_t i = 0; i < deck.layouts.size(); ++i) {
        std::string name = "slideLayout" + std::to_string(i + 1) + ".xml";
        PutEntry(e, "ppt/slideLayouts/" + name, PmlPart("sldLayout", deck.layouts[i].attributes, deck.layouts[i].tree));
        PutEntry(e, "ppt/slideLayouts/_rels/" + name + ".rels",
                 RelsXml({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}}));
    }
    for (const auto& part : deck.parts)
        PutEntry(e, part.name, part.data);
    if (deck.coreTitle) {
        PutEntry(e, deck.corePart,
                 "<?xml version=\"1.0\"?><cp:coreProperties "
                 "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                 "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>Someone</dc:creator><dc:title>" +
                     *deck.coreTitle + "</dc:title></cp:coreProperties>");
        std::vector<PptxRel> rels = {{"rId1", "officeDocument", "ppt/presentation.xml"}};
        if (deck.coreLinked)
            rels.push_back({"rId2",
                            "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                            "core-properties",
                            deck.corePart});
        PutEntry(e, "_rels/.rels", RelsXml(rels));
    }
    return e;
}

// An a:xfrm (p:xfrm for graphic frames) at x, y of the given size.
inline std::string Xfrm(long long x, long long y, long long cx = 1000, long long cy = 1000,
                        const std::string& prefix = "a") {
    return "<" + prefix + ":xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" +
           std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/></" + prefix + ":xfrm>";
}

// A p:sp whose paragraphs are the lines of text (split at '\r'), placed by xfrm (none when empty); a placeholder
// when ph is given ("type=\"title\"", "idx=\"1\"", or "" for a typeless one).
inline std::string PlacedShape(const std::string& text, const std::string& xfrm,
                               std::optional<std::string> ph = std::nullopt) {
    std::string x = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"S\"/><p:cNvSpPr/><p:nvPr>" +
                    (ph ? "<p:ph" + (ph->empty() ? "" : " " + *ph) + "/>" : std::string()) +
                    "</p:nvPr></p:nvSpPr><p:spPr>" + xfrm + "</p:spPr><p:txBody><a:bodyPr/>";
    std::size_t start = 0;
    while (true) {
        auto end = text.find('\r', start);
        std::string p = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        x += p.empty() ? "<a:p/>" : "<a:p><a:r><a:t>" + p + "</a:t></a:r></a:p>";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return x + "</p:txBody></p:sp>";
}

// A group laid out at x, y (cx by cy) whose members are placed in the child frame chX, chY (chCx by chCy).
inline std::string GroupShape(const std::string& members, long long x, long long y, long long cx, long long cy,
                              long long chX, long long chY, long long chCx, long long chCy) {
    auto at = [](long long a, long long b) {
        return "x=\"" + std::to_string(a) + "\" y=\"" + std::to_string(b) + "\"";
    };
    auto size = [](long long a, long long b) {
        return "cx=\"" + std::to_string(a) + "\" cy=\"" + std::to_string(b) + "\"";
    };
    return "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"5\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>"
           "<a:xfrm><a:off " +
           at(x, y) + "/><a:ext " + size(cx, cy) + "/><a:chOff " + at(chX, chY) + "/><a:chExt " + size(chCx, chCy) +
           "/></a:xfrm></p:grpSpPr>" + members + "</p:grpSp>";
}

inline std::string GraphicFrame(const std::string& xfrm, const std::string& uri, const std::string& data) {
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"6\" name=\"F\"/><p:cNvGraphicFramePr/><p:nvPr/>"
           "</p:nvGraphicFramePr>" +
           xfrm + "<a:graphic><a:graphicData uri=\"" + uri + "\">" + data + "</a:graphicData></a:graphic>" +
           "</p:graphicFrame>";
}

// A table frame; each cell's paragraphs are its lines (split at '\r').
inline std::string TableFrame(const std::vector<std::vector<std::string>>& rows, const std::string& xfrm = "") {
    std::string t = "<a:tbl><a:tblGrid><a:gridCol w=\"100\"/></a:tblGrid>";
    for (const auto& row : rows) {
        t += "<a:tr h=\"100\">";
        for (const auto& cell : row) {
            std::string paragraphs;
            std::size_t start = 0;
            while (true) {
                auto end = cell.find('\r', start);
                paragraphs += "<a:p><a:r><a:t>" + cell.substr(start, end == std::string::npos ? end : end - start) +
                              "</a:t></a:r></a:p>";
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            t += "<a:tc><a:txBody><a:bodyPr/>" + paragraphs + "</a:txBody><a:tcPr/></a:tc>";
        }
        t += "</a:tr>";
    }
    return GraphicFrame(xfrm.empty() ? "<p:xfrm/>" : xfrm, "http://schemas.openxmlformats.org/drawingml/2006/table",
                        t + "</a:tbl>");
}

inline std::string PictureShape(const std::string& descr, const std::string& title, const std::string& xfrm = "") {
    return "<p:pic><p:nvPicPr><p:cNvPr id=\"4\" name=\"Picture 3\"" +
           (descr.empty() ? "" : " descr=\"" + descr + "\"") + (title.empty() ? "" : " title=\"" + title + "\"") +
           "/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill/><p:spPr>" + xfrm + "</p:spPr></p:pic>";
}

inline constexpr const char* kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
inline constexpr const char* kDiagramNs = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
inline constexpr const char* kDiagramDrawingNs = "http://schemas.microsoft.com/office/drawing/2008/diagram";
inline constexpr const char* kDiagramDrawingRel =
    "http://schemas.microsoft.com/office/2007/relationships/diagramDrawing";

// A frame showing the chart part of relationship rId.
inline std::string ChartFrame(const std::string& rId) {
    return GraphicFrame("<p:xfrm/>", kChartNs,
                        "<c:chart xmlns:c=\"" + std::string(kChartNs) + "\" r:id=\"" + rId + "\"/>");
}

// A chart part whose title is the one paragraph given; no title when empty.
inline std::string ChartPart(const std::string& title) {
    return "<?xml version=\"1.0\"?><c:chartSpace xmlns:c=\"" + std::string(kChartNs) + "\" xmlns:a=\"" + kDmlNs +
           "\"><c:chart>" +
           (title.empty() ? ""
                          : "<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>" + title +
                                "</a:t></a:r></a:p></c:rich></c:tx></c:title>") +
           "<c:plotArea/></c:chart></c:chartSpace>";
}

// A frame showing the diagram whose data part is the target of relationship rId.
inline std::string DiagramFrame(const std::string& rId) {
    return GraphicFrame("<p:xfrm/>", kDiagramNs,
                        "<dgm:relIds xmlns:dgm=\"" + std::string(kDiagramNs) + "\" r:dm=\"" + rId +
                            "\" r:lo=\"rIdLo\" r:qs=\"rIdQs\" r:cs=\"rIdCs\"/>");
}

// A diagram data part with a document point, one node point per text, and a transition between the first two;
// when drawingRel is given, its extension names the drawing part by that relationship of the slide.
inline std::string DiagramDataPart(const std::vector<std::string>& texts, const std::string& drawingRel = "") {
    auto point = [](const std::string& id, const std::string& type, const std::string& text) {
        return "<dgm:pt modelId=\"" + id + "\"" + (type.empty() ? "" : " type=\"" + type + "\"") +
               "><dgm:prSet/><dgm:spPr/><dgm:t><a:bodyPr/>" +
               (text.empty() ? "<a:p/>" : "<a:p><a:r><a:t>" + text + "</a:t></a:r></a:p>") + "</dgm:t></dgm:pt>";
    };
    std::string x = "<?xml version=\"1.0\"?><dgm:dataModel xmlns:dgm=\"" + std::string(kDiagramNs) + "\" xmlns:a=\"" +
                    kDmlNs + "\"><dgm:ptLst>" + point("{0}", "doc", "");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        x += point("{" + std::to_string(i + 1) + "}", "", texts[i]);
        if (i == 0)
            x += point("{T}", "sibTrans", "transition text");
    }
    x += "</dgm:ptLst><dgm:cxnLst/><dgm:bg/><dgm:whole/>";
    if (!drawingRel.empty())
        x += "<dgm:extLst><a:ext uri=\"http://schemas.microsoft.com/office/drawing/2008/diagram\"><dsp:dataModelExt "
             "xmlns:dsp=\"" +
             std::string(kDiagramDrawingNs) + "\" relId=\"" + drawingRel + "\" minVer=\"" + kDiagramNs +
             "\"/></a:ext></dgm:extLst>";
    return x + "</dgm:dataModel>";
}

// A diagram drawing part with one shape per text, all but the first inside a group.
inline std::string DiagramDrawingPart(const std::vector<std::string>& texts) {
    auto shape = [](const std::string& text) {
        return "<dsp:sp modelId=\"{x}\"><dsp:nvSpPr><dsp:cNvPr id=\"0\" name=\"\"/><dsp:cNvSpPr/></dsp:nvSpPr>"
               "<dsp:spPr/><dsp:txBody><a:bodyPr/><a:p><a:r><a:t>" +
               text + "</a:t></a:r></a:p></dsp:txBody></dsp:sp>";
    };
    std::string x = "<?xml version=\"1.0\"?><dsp:drawing xmlns:dsp=\"" + std::string(kDiagramDrawingNs) +
                    "\" xmlns:a=\"" + kDmlNs + "\"><dsp:spTree><dsp:nvGrpSpPr/><dsp:grpSpPr/>";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i == 1)
            x += "<dsp:grpSp><dsp:nvGrpSpPr/><dsp:grpSpPr/>";
        x += shape(texts[i]);
    }
    if (texts.size() > 1)
        x += "</dsp:grpSp>";
    return x + "</dsp:spTree></dsp:drawing>";
}

} // namespace deckwright::test
