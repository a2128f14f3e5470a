#include "data/ini_document.h"

#include <string_view>

#include "data/ini_tokenizer.h"
#include "data/platform.h"
#include "data/utf8.h"

namespace {

// The tokenizer's reader while a document is parsed: where every line
// starts, and the sections.
struct Scan {
    IniDocument& Document;
    bool TakeLine(const IniLine& line);
};

bool Scan::TakeLine(const IniLine& line)
{
    IniDocument& document = Document;
    const uint32_t number = uint32_t(document.LineStarts.size());
    document.LineStarts.push_back(uint32_t(line.Start));
    if (document.LineEnd.empty() && line.EndLength > 0)
        document.LineEnd = document.Source.substr(line.Start + line.Length - line.EndLength, line.EndLength);
    if (line.Parts.Kind == ini::LineKind::Header) {
        document.Sections.back().End = number;
        document.Sections.push_back(NewIniSection(number, number + 1));
        IniIndexSection(document, uint32_t(document.Sections.size() - 1), line.Parts.Name);
    } else if (line.Parts.Kind == ini::LineKind::Key) {
        document.Sections.back().InsertAfter = number;
    }
    return true;
}

bool EndsLine(const IniDocument& document, const std::string& out, size_t start)
{
    if (out.size() == start)
        return true;
    unsigned last = (unsigned char)out.back();
    if (IsUtf16(document.Encoding)) {
        unsigned other = (unsigned char)out[out.size() - 2];
        last = document.Encoding == TextEncoding::Utf16Le ? other | last << 8 : other << 8 | last;
    }
    return last == '\r' || last == '\n';
}

// Writes the document, line after line, into Out.
struct Writer {
    const IniDocument& Document;
    std::string Out;
    size_t Start; // after the mark

    // A kept last line may lack its line end; anything written after it
    // starts on a line of its own.
    void EndLine()
    {
        if (!EndsLine(Document, Out, Start))
            Out += Document.LineEnd;
    }
    void WriteNew(const char* text, size_t length)
    {
        EndLine();
        Out.append(text, length);
        Out += Document.LineEnd;
    }
    void WriteText(const IniText& text) { WriteNew(Document.Written.data() + text.Start, text.Length); }
    void WriteAdded(const IniSection& section)
    {
        for (uint32_t added = section.FirstAdded; added != IniNone; added = Document.Added[added].Next)
            WriteText(Document.Added[added].Text);
    }
    void WriteLine(uint32_t line)
    {
        if (!Document.Replaced.empty() && Document.Replaced[line] != 0) {
            WriteText(Document.Replacements[Document.Replaced[line] - 1]);
            return;
        }
        EndLine();
        Out.append(Document.Source, Document.LineStarts[line], Document.LineStarts[line + 1] - Document.LineStarts[line]);
    }
    // A section the program added: after a blank line, at the end.
    void WriteAddedSection(size_t number)
    {
        if (Out.size() != Start)
            WriteNew("", 0);
        const IniText& name = Document.Sections[number].Name;
        std::string header(1, '[');
        header.append(Document.Written, name.Start, name.Length);
        header += ']';
        header = IniFileBytes(Document, header);
        WriteNew(header.data(), header.size());
        WriteAdded(Document.Sections[number]);
    }
    void WriteSection(const IniSection& section)
    {
        if (section.Header != IniNone) {
            WriteLine(section.Header);
            if (section.InsertAfter == section.Header)
                WriteAdded(section);
        }
        for (uint32_t line = section.First; line < section.End; ++line) {
            WriteLine(line);
            if (line == section.InsertAfter)
                WriteAdded(section);
        }
    }
};

} // namespace

IniSection NewIniSection(uint32_t header, uint32_t first)
{
    IniSection section{};
    section.Header = header;
    section.First = first;
    section.End = first;
    section.InsertAfter = header;
    section.FirstAdded = IniNone;
    section.LastAdded = IniNone;
    section.NextOfName = IniNone;
    section.LastOfName = IniNone;
    return section;
}

void ParseIniDocument(IniDocument& document, std::string bytes)
{
    document = IniDocument();
    if (bytes.size() > MaxSettingsFileSize)
        bytes.clear();
    document.Source = std::move(bytes);
    document.LineStarts.reserve(document.Source.size() / 16 + 2);
    document.Sections.push_back(NewIniSection(IniNone, 0));
    IniTokenizer tokenizer;
    Scan scan{document};
    TakeIniPiece(tokenizer, scan, document.Source.data(), document.Source.size());
    TakeIniPiece(tokenizer, scan, nullptr, 0);
    document.Encoding = tokenizer.Encoding;
    document.MarkLength = uint32_t(tokenizer.MarkLength);
    document.TextEnd = uint32_t(document.Source.size());
    if (IsUtf16(document.Encoding))
        document.TextEnd = uint32_t(document.MarkLength + (document.Source.size() - document.MarkLength) / 2 * 2);
    document.Sections.back().End = uint32_t(document.LineStarts.size());
    document.LineStarts.push_back(document.TextEnd);
    if (document.LineEnd.empty())
        document.LineEnd = IniFileBytes(document, "\r\n");
}

std::string SerializeIniDocument(const IniDocument& document)
{
    Writer writer{document, std::string(document.Source, 0, document.MarkLength), document.MarkLength};
    writer.Out.reserve(document.Source.size() + document.Written.size() + 64);
    for (size_t number = 0; number < document.Sections.size(); ++number) {
        const IniSection& section = document.Sections[number];
        if (section.Removed)
            continue;
        if (section.Added)
            writer.WriteAddedSection(number);
        else
            writer.WriteSection(section);
    }
    std::string out = std::move(writer.Out);
    out.append(document.Source, document.TextEnd, std::string::npos);
    // ANSI text the program wrote may happen to form UTF-8 ("\xC3\xA9"), and
    // the next read would take the whole file for UTF-8.  Such a file is
    // written as UTF-8 with a mark instead, which reads back as the same text.
    if (document.Encoding == TextEncoding::Ansi && document.Changed && IsUtf8WithNonAscii(out.data(), out.size()))
        out = "\xEF\xBB\xBF" + AnsiToUtf8(out.data(), out.size());
    return out;
}

void IniLineBytes(const IniDocument& document, uint32_t line, const char*& text, size_t& length)
{
    if (!document.Replaced.empty() && document.Replaced[line] != 0) {
        const IniText& replacement = document.Replacements[document.Replaced[line] - 1];
        text = document.Written.data() + replacement.Start;
        length = replacement.Length;
        return;
    }
    text = document.Source.data() + document.LineStarts[line];
    length = document.LineStarts[line + 1] - document.LineStarts[line];
}

std::string IniLineText(const IniDocument& document, const std::string& ansi)
{
    if (document.Encoding == TextEncoding::Ansi)
        return ansi;
    return AnsiToUtf8(ansi.data(), ansi.size());
}

std::string IniAnsiText(const IniDocument& document, std::string_view text)
{
    if (document.Encoding == TextEncoding::Ansi)
        return std::string(text);
    return Utf8ToAnsi(text.data(), text.size());
}

std::string IniFileBytes(const IniDocument& document, std::string_view text)
{
    if (!IsUtf16(document.Encoding))
        return std::string(text);
    return Utf8ToUtf16Bytes(text.data(), text.size(), document.Encoding == TextEncoding::Utf16Be);
}

uint32_t IniFindSection(const IniDocument& document, std::string_view name)
{
    uint32_t section = FindSection(document.Index, name);
    if (section == NoSection)
        return IniNone;
    while (section != IniNone && document.Sections[section].Removed)
        section = document.Sections[section].NextOfName;
    return section;
}

void IniIndexSection(IniDocument& document, uint32_t section, std::string_view name)
{
    uint32_t first = AddSection(document.Index, name, section);
    if (first == section) {
        document.Sections[section].LastOfName = section;
        return;
    }
    IniSection& head = document.Sections[first];
    document.Sections[head.LastOfName].NextOfName = section;
    head.LastOfName = section;
}

std::string IniSectionName(const IniDocument& document, uint32_t section)
{
    const IniSection& s = document.Sections[section];
    if (s.Added)
        return document.Written.substr(s.Name.Start, s.Name.Length);
    const char* text;
    size_t length;
    IniLineBytes(document, s.Header, text, length);
    std::string decoded;
    return std::string(ParseLineOf(document.Encoding, text, length, decoded).Name);
}
