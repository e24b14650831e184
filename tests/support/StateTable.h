#pragma once

#include <QStringList>

// One row of a state table, X(type, name, initial value), checked against its initial value: used as
// the X of the table inside a function that has the QStringList names and the bool atInitialValue,
// it adds the row's name when the variable's value is (atInitialValue) or is not its initial value.
#define STATE_TABLE_NAME_IF(type, name, ...)                                                                 \
    if ((name == type(__VA_ARGS__)) == atInitialValue)                                                       \
        names.append(QStringLiteral(#name));
