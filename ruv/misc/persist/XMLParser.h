#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A small reader of XML-like 8-bit text, which answers questions by tag name.
///
///     XMLParser const xml(path);
///     for (auto const& clip : xml.getValues("clip"))
///         addClip(clip.value, clip.attributes);
///
/// It doesn't validate, and knows no namespaces or character sets. Only a blank ends a name, attributes need double
/// quotes, and values are raw, inner tags and comments included: see `XMLDecode`. Names compare exactly.
///
/// Malformed text just gives less. When opening and closing tags don't pair up, all values are empty. When a tag,
/// comment or CDATA section has no end, or a '>' comes before any tag, no tag even has a name, and each counts as
/// opening an element. A text that opens more than `kMaxDepth` elements at once has no tags at all, and neither has one
/// longer than `kMaxLength`.
///
/// Parsing takes time and memory in proportion to the text. Results are independent copies, each value with all that
/// is nested in it, so a query takes little more memory than what it gives, which grows with the text's size times its
/// depth. A query whose results would take more than `kResultBytesPerTextByte` bytes for each byte of the text (and
/// more than `kLeastResultBudget`) gives nothing, as for a damaged text. Any threads may query one parser at once.
class XMLParser {
public:
    enum class eTagType : std::uint32_t {
        opening = 0,       ///< <a>
        closing = 1,       ///< </a>
        emptyElement = 2,  ///< <a/>
        declaration = 3,   ///< <?a ?>
    };

    /// Far beyond any real document, and low enough that the copies of nested values fit in memory.
    static constexpr unsigned kMaxDepth = 4'096;

    /// Far beyond what a real document's queries give, and low enough that no text makes memory run out.
    static constexpr std::size_t kResultBytesPerTextByte = 64;
    static constexpr std::size_t kLeastResultBudget = std::size_t{64} << 20;

    /// The longest text whose every name and value fits in a string.
    static constexpr std::size_t kMaxLength = std::numeric_limits<int>::max();

    struct Attrib {
        WispenString<char> name;
        WispenString<char> value;
    };

    struct Tag {
        static constexpr std::uint32_t kNotClosed = ~0u;

        std::uint32_t start = 0;         ///< The position of the '<'.
        std::uint32_t end = kNotClosed;  ///< The position of the '>'.
        eTagType kind = eTagType::opening;
        WispenString<char> name{};
        WispenString<char> value{};  ///< From an opening tag to its closing tag, less any line ends at the end.
        std::vector<Attrib> attributes{};
    };

    struct Value {
        /// The names of the elements that are open at the match, outermost first. An opening tag is on its own path;
        /// an empty-element tag isn't.
        std::vector<WispenString<char>> path;
        WispenString<char> value;
        std::vector<Attrib> attributes;
    };

    /// Takes a copy of the text, which is terminated unless `length` is above 0.
    XMLParser(char const* text, int length);

    /// A file that can't be read has no tags.
    explicit XMLParser(WispenString<wchar_t> const& path);

    // These two count opening tags alone, from 0.

    [[nodiscard]] bool hasTag(WispenString<char> const& name, unsigned n = 0) const;

    /// The n-th tag of that name, and all that follow up to and including its closing tag.
    [[nodiscard]] std::vector<Tag> getTags(WispenString<char> const& name, unsigned n = 0) const;

    // These match opening and empty-element tags. "Top level" means a path of at most two names. Without an n-th
    // match, the result has only the path of what is still open at the end of the text.

    /// At the top level only.
    [[nodiscard]] Value getValue(WispenString<char> const& name, unsigned n = 0) const;
    [[nodiscard]] std::vector<Value> getValues(WispenString<char> const& name) const;

    /// A section is the value between "<name>" and "</name>", which carry no attributes.
    [[nodiscard]] Value getSection(WispenString<char> const& name, unsigned n = 0) const;
    [[nodiscard]] std::vector<Value> getSections(WispenString<char> const& name) const;
    [[nodiscard]] std::vector<Value> getSections_TopLevel(WispenString<char> const& name) const;

    // The steps of parsing

    /// The constructors have done this. Doing it again changes nothing.
    void parse();

    /// Whether there are tags, and the opening and closing ones pair up.
    [[nodiscard]] bool checkStructure() const;

    /// From the text at the tag's position. A tag that doesn't lie in the text is a nameless opening tag.
    [[nodiscard]] eTagType getTagType(Tag const& tag) const;

    /// Needs the tag's kind. Appends its attributes.
    [[nodiscard]] WispenString<char> getTagName(Tag const& tag, std::vector<Attrib>& attributes) const;

    /// The first position of `text` from `start` on, or -1.
    [[nodiscard]] std::int64_t find(char const* text, unsigned start) const;

    [[nodiscard]] static constexpr bool isLineEndChar(char c) noexcept { return c == '\n' || c == '\r'; }

private:
    enum class eReach { topLevel, anyDepth };

    /// For each tag, where its value ends in the text: at the '<' of its closing tag, or `kNoValue`.
    using ValueEnds = std::vector<std::uint32_t>;
    static constexpr std::uint32_t kNoValue = 0;

    /// Nothing unless the tags pair up.
    std::optional<ValueEnds> pairTags() const;

    std::string_view insideOf(Tag const& tag) const;
    std::string_view valueTextOf(std::size_t index) const;
    WispenString<char> valueOf(std::size_t index) const;
    std::size_t findOpeningTag(WispenString<char> const& name, unsigned n) const;

    /// Calls `visit(index, path)` for each match until it gives false. Gives the path at that point, or at the end.
    template <class Visit>
    std::vector<WispenString<char>> forEachMatch(WispenString<char> const& name, eReach reach, Visit visit) const;

    /// Gives whether there is an n-th match.
    bool findMatch(WispenString<char> const& name, eReach reach, unsigned n, Value& match) const;
    std::vector<Value> allMatches(WispenString<char> const& name, eReach reach) const;

    std::string text_;
    std::vector<Tag> tags_;  // Without their values, which nest: those are cut from the text when asked for.
    ValueEnds valueEnds_;
};
