#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An attribute of an area that the editor does not set itself, as the area's line writes it
// after the target.
struct KeptAttribute {
    std::string name;    // as written
    std::string written; // the whole attribute: its name, and any "=" and value with its quotes

    bool operator==(const KeptAttribute&) const = default;
};

// The attributes after the target, in their order, read as a browser reads a tag's attributes;
// none when the target has no closing quote.
std::vector<KeptAttribute> keptAttributesOf(std::string_view areaLine);

// The line with the attributes after its target replaced by these, each after a blank, and the
// tag's end; the line as it is when its target has no closing quote.
std::string lineWithKeptAttributes(std::string_view areaLine, const std::vector<KeptAttribute>& attributes);

// A typed name and value as an attribute: the value, HTML as typed, in double quotes, a double
// quote in it written as "&quot;"; an empty value gives the name alone.
KeptAttribute typedAttribute(std::string_view name, std::string_view value);
// The value as the attribute writes it, without its quotes; empty for a name alone.
std::string writtenValueOf(const KeptAttribute& attribute);

// Why the name cannot be one of the kept attributes, or nothing: no name, characters an HTML
// attribute name cannot hold, or one of the attributes the editor sets itself.
std::optional<std::string> attributeNameProblem(std::string_view name);
