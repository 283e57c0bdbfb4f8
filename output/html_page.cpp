/*
 * Parses a page with Gumbo and copies its map, area and img elements into plain structs.
 * readPageMaps lends the parser a memory pool, walks the tree and hands each wanted element to
 * elementOf, which takes decoded values from the parser and the original spelling from the page's
 * bytes. The page must therefore stay unchanged until the call returns. The result owns its
 * strings and outlives both tree and pool.
 */
#include "output/html_page.h"

#include <gumbo.h>

#include <cstddef>
#include <cstdlib>
#include <utility>

namespace {

// The parser frees its tree recursively, which a deeply nested page would overflow. Its memory
// comes from this pool instead, and the whole tree is given back at once without a walk.
class ParserMemory {
public:
    ParserMemory() = default;
    // A copy would share the blocks, whose links lead back to this object's own first_.
    ParserMemory(const ParserMemory&) = delete;
    ParserMemory& operator=(const ParserMemory&) = delete;
    ~ParserMemory()
    {
        // The ring is empty when first_ points at itself; each pass unlinks and frees one block.
        while (first_.next != &first_)
            std::free(unlinked(first_.next));
    }

    static void* allocate(void* self, size_t size) noexcept
    {
        auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
        // Running out of memory ends the program, so the parser never receives null.
        if (!block)
            std::abort();
        Block& first = static_cast<ParserMemory*>(self)->first_;
        block->previous = &first;
        block->next = first.next;
        first.next->previous = block;
        first.next = block;
        // One header past the block's start is the memory handed out; release() steps back by the
        // same amount to find the links.
        return block + 1;
    }

    static void release(void*, void* memory) noexcept
    {
        if (memory)
            std::free(unlinked(static_cast<Block*>(memory) - 1));
    }

private:
    // Every block is linked into a ring before the memory it hands out; the header keeps the
    // alignment malloc gives.
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
    };

    static Block* unlinked(Block* block)
    {
        // The ring has no ends, so both neighbours exist and need no null check.
        block->previous->next = block->next;
        block->next->previous = block->previous;
        return block;
    }

    // The head hands out no memory. It starts linked to itself, which makes the first insertion
    // the same as any other.
    Block first_{&first_, &first_};
};

// The value's own bytes in the page: the parser's original text less the quotes around it.
std::string sourceTextOf(const GumboAttribute& attribute, std::string_view page)
{
    const GumboStringPiece original = attribute.original_value;
    // Text that doesn't lie within the page can't be quoted from it and gives an empty string.
    if (!original.data || original.data < page.data() || original.data + original.length > page.data() + page.size())
        return {};
    std::string_view text(original.data, original.length);
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
        const char quote = text.front();
        text.remove_prefix(1);
        // The opening quote is already gone, so a value that was a lone quote is empty here, and
        // back() must not be called on it.
        if (!text.empty() && text.back() == quote)
            text.remove_suffix(1);
    }
    return std::string(text);
}

// Runs from the start of the name to the end of the value, so HREF = "a" keeps its capitals, the
// spaces around the equals sign and both quotes.
std::string writtenTextOf(const GumboAttribute& attribute, std::string_view page)
{
    const auto inPage = [&](const GumboStringPiece& piece) {
        return piece.data && piece.data >= page.data() && piece.data + piece.length <= page.data() + page.size();
    };
    const GumboStringPiece name = attribute.original_name;
    const GumboStringPiece value = attribute.original_value;
    if (!inPage(name))
        return attribute.name;
    // Without a usable value behind the name, the text ends with the name, as for a bare nohref.
    const char* end = inPage(value) && value.length > 0 && value.data >= name.data ? value.data + value.length
                                                                                   : name.data + name.length;
    return std::string(name.data, static_cast<std::size_t>(end - name.data));
}

PageElement elementOf(const GumboElement& element, std::string_view page)
{
    PageElement read;
    read.attributes.reserve(element.attributes.length);
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
        read.attributes.push_back(
            {attribute->name, sourceTextOf(*attribute, page), attribute->value, writtenTextOf(*attribute, page)});
    }
    return read;
}

} // namespace

// Returns the first match. The pointer leads into attributes and holds only while that vector is
// unchanged.
const PageAttribute* PageElement::attribute(std::string_view name) const
{
    for (const PageAttribute& attribute : attributes)
        if (attribute.name == name)
            return &attribute;
    return nullptr;
}

PageMaps readPageMaps(std::string_view page)
{
    // The pool must outlive the walk, as every node lies in it; its destructor frees them on
    // return.
    ParserMemory memory;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &ParserMemory::allocate;
    options.deallocator = &ParserMemory::release;
    options.userdata = &memory;
    // Parse errors aren't recorded, as nothing here reads them.
    options.max_errors = 0;
    const GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());

    PageMaps found;
    // Walked with a stack of its own, for the same reason; each node with the map it is in.
    std::vector<std::pair<const GumboNode*, int>> pending{{output->document, -1}};
    while (!pending.empty()) {
        // map is this node's own copy: changing it below affects its descendants but not its
        // siblings.
        auto [node, map] = pending.back();
        pending.pop_back();
        // Stays null for other nodes, such as text and comments, which end their branch.
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement& element = node->v.element;
            // Elements in SVG or MathML content are not taken, though their children are still
            // walked.
            if (element.tag_namespace == GUMBO_NAMESPACE_HTML) {
                if (element.tag == GUMBO_TAG_MAP) {
                    found.maps.push_back({elementOf(element, page), {}});
                    // Kept as an index because a later push_back may move the maps in memory.
                    map = static_cast<int>(found.maps.size()) - 1;
                } else if (element.tag == GUMBO_TAG_AREA && map >= 0) {
                    found.maps[static_cast<std::size_t>(map)].areas.push_back(elementOf(element, page));
                } else if (element.tag == GUMBO_TAG_IMG) {
                    found.images.push_back(elementOf(element, page));
                }
            }
            children = &element.children;
        }
        // Children are pushed last to first, so the first is popped next and its whole subtree is
        // read before its sibling. This keeps maps, areas and images in page order.
        if (children)
            for (unsigned i = children->length; i-- > 0;)
                pending.emplace_back(static_cast<const GumboNode*>(children->data[i]), map);
    }
    return found;
}
