// The order of the window's sorted list, for the page to show the same.
#ifndef MX_WEB_LIST_ORDER_H
#define MX_WEB_LIST_ORDER_H

// Every catalogue row, in the order in which the window lists their labels.
void SortedRows(int *rows);

#endif
