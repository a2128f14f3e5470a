/*
 * Parses a settings file's bytes into an IniDocument and writes it back. Scan takes each tokenized
 * line, recording where it starts, the first line end and the section boundaries. Serialize walks
 * the sections in order through Writer: it copies unchanged lines as bytes or re-encodes them,
 * puts replacements in place of lines, inserts added keys after each section's InsertAfter line
 * and appends added sections. Sections of the same name are chained through NextOfName, and
 * lookups skip the removed ones.
 */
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
    // Lines arrive in order, so number is both this line's index and its slot in LineStarts.
    const uint32_t number = uint32_t(document.LineStarts.size());
    document.LineStarts.push_back(uint32_t(line.Start));
    // Only the first nonempty line end is kept. A line starting at 10 with length 8 and EndLength
    // 2 gives the bytes at 16 and 17.
    if (document.LineEnd.empty() && line.EndLength > 0)
        document.LineEnd = document.Source.substr(line.Start + line.Length - line.EndLength, line.EndLength);
    // Section 0 is pushed before tokenizing, so back() always exists; a header closes the previous
    // section at its own line and opens one whose lines start on the next line.
    if (line.Parts.Kind == ini::LineKind::Header) {
        document.Sections.back().End = number;
        document.Sections.push_back(NewIniSection(number, number + 1));
        IniIndexSection(document, uint32_t(document.Sections.size() - 1), line.Parts.Name);
    } else if (line.Parts.Kind == ini::LineKind::Key) {
        // Only key lines move InsertAfter, so new keys follow the last key rather than trailing
        // blank lines or comments.
        document.Sections.back().InsertAfter = number;
    }
    return true;
}

// Writes the document, line after line, into Out, in the encoding Output:
// the file's own, or UTF-8 when its legacy code page cannot hold the text.
struct Writer {
    const IniDocument& Document;
    TextEncoding Output;
    std::string Out;
    size_t Start; // after the mark

    bool EndsLine() const
    {
        // Output holding only the mark counts as the start of a line.
        if (Out.size() == Start)
            return true;
        unsigned last = (unsigned char)Out.back();
        // A UTF-16 code unit is the last two bytes: in little-endian order the low byte comes
        // first, so the bytes 0D 00 give 0x000D.
        if (IsUtf16(Output)) {
            unsigned other = (unsigned char)Out[Out.size() - 2];
            last = Output == TextEncoding::Utf16Le ? other | last << 8 : other << 8 | last;
        }
        return last == '\r' || last == '\n';
    }
    // A kept last line may lack its line end; anything written after it
    // starts on a line of its own.
    void EndLine()
    {
        if (!EndsLine())
            Out += Document.LineEnd;
    }
    void WriteNew(std::string_view text)
    {
        EndLine();
        std::string bytes;
        Utf8ToFileText(Output, text.data(), text.size(), bytes); // exact: see IniDocument::ToUtf8
        Out += bytes;
        Out += Document.LineEnd;
    }
    void WriteText(const IniText& text) { WriteNew(std::string_view(Document.Written).substr(text.Start, text.Length)); }
    void WriteAdded(const IniSection& section)
    {
        // The added keys form a list linked by Next that ends at IniNone.
        for (uint32_t added = section.FirstAdded; added != IniNone; added = Document.Added[added].Next)
            WriteText(Document.Added[added].Text);
    }
    void WriteLine(uint32_t line)
    {
        // Replaced holds 1 plus the replacement's index, so 0 means the line is unchanged.
        if (!Document.Replaced.empty() && Document.Replaced[line] != 0) {
            WriteText(Document.Replacements[Document.Replaced[line] - 1]);
            return;
        }
        EndLine();
        const char* bytes = Document.Source.data() + Document.LineStarts[line];
        // LineStarts has an extra entry at TextEnd, so line + 1 is valid even for the last line;
        // the length includes the line end.
        size_t length = Document.LineStarts[line + 1] - Document.LineStarts[line];
        // With the same encoding the original bytes go out verbatim, line end included.
        if (Output == Document.Encoding) {
            Out.append(bytes, length);
            return;
        }
        std::string text;
        FileTextToUtf8(Document.Encoding, bytes, length, text);
        Out += text;
    }
    // A section the program added: after a blank line, at the end.
    void WriteAddedSection(const IniSection& section)
    {
        // The blank line separating sections is left out when nothing but the mark has been
        // written.
        if (Out.size() != Start)
            WriteNew("");
        std::string header(1, '[');
        header.append(Document.Written, section.Name.Start, section.Name.Length);
        header += ']';
        WriteNew(header);
        WriteAdded(section);
    }
    void WriteSection(const IniSection& section)
    {
        // InsertAfter equals Header when the section has no key lines, so added keys follow the
        // header directly.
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

std::string Serialize(const IniDocument& document, bool toUtf8)
{
    const TextEncoding output = toUtf8 ? TextEncoding::Utf8 : document.Encoding;
    // Out starts with the byte-order mark copied from Source, and Start points past it so that
    // EndsLine treats a mark-only output as the start of a line.
    Writer writer{document, output, std::string(document.Source, 0, document.MarkLength), document.MarkLength};
    writer.Out.reserve(document.Source.size() + document.Written.size() + 64);
    for (const IniSection& section : document.Sections) {
        if (section.Removed)
            continue;
        if (section.Added)
            writer.WriteAddedSection(section);
        else
            writer.WriteSection(section);
    }
    // The bytes past TextEnd, such as the lone last byte of an odd-length UTF-16 file, are
    // appended unchanged.
    writer.Out.append(document.Source, document.TextEnd, std::string::npos);
    return std::move(writer.Out);
}

} // namespace

IniSection NewIniSection(uint32_t header, uint32_t first)
{
    // The braces zero Added, Removed and Name; End equals first, so the section is empty until a
    // later header or the end of parsing closes it.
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
    // An oversized input is parsed as an empty document.
    if (bytes.size() > MaxSettingsFileSize)
        bytes.clear();
    document.Source = std::move(bytes);
    size_t markLength;
    document.Encoding = EncodingOfFile(document.Source.data(), document.Source.size(), markLength);
    document.MarkLength = uint32_t(markLength);
    // The reservation guesses one line per 16 bytes.
    document.LineStarts.reserve(document.Source.size() / 16 + 2);
    document.Sections.push_back(NewIniSection(IniNone, 0));
    IniTokenizer tokenizer;
    GiveEncoding(tokenizer, document.Encoding);
    Scan scan{document};
    TakeIniPiece(tokenizer, scan, document.Source.data(), document.Source.size());
    // The null, zero-length piece marks the end of the input for the tokenizer.
    TakeIniPiece(tokenizer, scan, nullptr, 0);
    document.TextEnd = uint32_t(document.Source.size());
    if (IsUtf16(document.Encoding))
        document.TextEnd = uint32_t(document.MarkLength + (document.Source.size() - document.MarkLength) / 2 * 2);
    document.Sections.back().End = uint32_t(document.LineStarts.size());
    // This entry closes the last line, so that line i always spans LineStarts[i] to LineStarts[i +
    // 1].
    document.LineStarts.push_back(document.TextEnd);
    // A file without any line end gets CRLF for new lines, in its own encoding.
    if (document.LineEnd.empty())
        Utf8ToFileText(document.Encoding, "\r\n", 2, document.LineEnd);
}

std::string SerializeIniDocument(const IniDocument& document)
{
    std::string out = Serialize(document, document.ToUtf8);
    // Text of the legacy code page that the program wrote may happen to form
    // UTF-8 ("\xC3\xA9"), and the next read would take the whole file for
    // UTF-8: such a file is written as UTF-8 instead, which reads back as the
    // same text.
    if (document.Encoding == TextEncoding::Ansi && !document.ToUtf8 && document.Changed) {
        bool nonAscii;
        // Pure ASCII output is kept as it is, since it reads back the same in either encoding.
        if (CheckUtf8(out.data(), out.size(), nonAscii) && nonAscii)
            out = Serialize(document, true);
    }
    return out;
}

std::string_view IniLineText(const IniDocument& document, uint32_t line, std::string& decoded)
{
    if (!document.Replaced.empty() && document.Replaced[line] != 0) {
        const IniText& replacement = document.Replacements[document.Replaced[line] - 1];
        return std::string_view(document.Written).substr(replacement.Start, replacement.Length);
    }
    const char* bytes = document.Source.data() + document.LineStarts[line];
    size_t length = document.LineStarts[line + 1] - document.LineStarts[line];
    // Text needing no decoding is returned as a view into Source; otherwise the view refers to
    // decoded, which the caller must keep alive.
    if (IsPlainText(document.Encoding, bytes, length))
        return std::string_view(bytes, length);
    FileTextToUtf8(document.Encoding, bytes, length, decoded);
    return decoded;
}

uint32_t IniFindSection(const IniDocument& document, std::string_view name)
{
    uint32_t section = FindSection(document.Index, name);
    if (section == NoSection)
        return IniNone;
    // The index returns only the first section of a name; the NextOfName chain leads past removed
    // ones to the next live section.
    while (section != IniNone && document.Sections[section].Removed)
        section = document.Sections[section].NextOfName;
    return section;
}

void IniIndexSection(IniDocument& document, uint32_t section, std::string_view name)
{
    uint32_t first = AddSection(document.Index, name, section);
    // When the index returns this section, it is the first of its name and heads a chain that so
    // far ends at itself.
    if (first == section) {
        document.Sections[section].LastOfName = section;
        return;
    }
    IniSection& head = document.Sections[first];
    // LastOfName on the head lets a new section be chained at the tail without walking the chain.
    document.Sections[head.LastOfName].NextOfName = section;
    head.LastOfName = section;
}

std::string IniSectionName(const IniDocument& document, uint32_t section)
{
    const IniSection& s = document.Sections[section];
    if (s.Added)
        return document.Written.substr(s.Name.Start, s.Name.Length);
    std::string decoded;
    // A section read from the file has its name taken by re-parsing its header line as it stands
    // now, which may be a replacement.
    std::string_view line = IniLineText(document, s.Header, decoded);
    return std::string(ini::ParseLine(line.data(), line.size()).Name);
}
