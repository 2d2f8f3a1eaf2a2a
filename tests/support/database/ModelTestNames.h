#pragma once

#include <QStringList>

// The analyzers' test list of the shared models' tests and of the windows that show those
// models: the cases name these thirteen tests, in this order.
inline QStringList modelTestNames()
{
    return {"ALT", "AST", "GGT", "CK", "TG", "TP", "A/G",
            "GLU", "CHOL", "ALP", "LDH", "K+", "LDL-C"};
}
