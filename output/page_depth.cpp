#include "output/page_depth.h"

#include <myhtml/myhtml.h>

#include <csetjmp>

namespace {

struct DepthGate {
    std::size_t limit;
    std::jmp_buf tooDeep;
};

// Called for every node the parser puts in the tree; its stack of open elements is the depth.
// The parser is plain C, with nothing to unwind on the way out.
void onInsert(myhtml_tree_t* tree, myhtml_tree_node_t*, void* context)
{
    auto* gate = static_cast<DepthGate*>(context);
    if (tree->open_elements->length > gate->limit)
        std::longjmp(gate->tooDeep, 1);
}

} // namespace

bool nestsDeeperThan(std::string_view page, std::size_t limit)
{
    myhtml_t* parser = myhtml_create();
    myhtml_init(parser, MyHTML_OPTIONS_PARSE_MODE_SINGLE, 1, 0);
    myhtml_tree_t* tree = myhtml_tree_create();
    myhtml_tree_init(tree, parser);
    DepthGate gate{limit, {}};
    myhtml_callback_tree_node_insert_set(tree, onInsert, &gate);
    if (setjmp(gate.tooDeep) != 0)
        return true;
    myhtml_parse(tree, MyENCODING_UTF_8, page.data(), page.size());
    myhtml_tree_destroy(tree);
    myhtml_destroy(parser);
    return false;
}
