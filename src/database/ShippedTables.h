#pragma once

class SchemaSteps;

// The tables an installed file arrives with, in their form before any schema step: a new
// file gets them (and the rows the installed dictionaries held) before the steps run; a
// file that has them is left as it is.
class ShippedTables final
{
public:
    ShippedTables() = delete;

    // Creates the tables that are missing, as one step.
    static bool create(SchemaSteps &steps);
};
