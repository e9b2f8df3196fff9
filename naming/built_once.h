// The tables that naming reads from the catalogue, built at their first
// use, once.
#ifndef MX_NAMING_BUILT_ONCE_H
#define MX_NAMING_BUILT_ONCE_H

template <typename Table, void (*Build)(Table &)>
const Table &BuiltOnce()
{
    static Table table;
    static const bool built = (Build(table), true);
    (void)built;
    return table;
}

#endif
