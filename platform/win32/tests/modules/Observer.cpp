/*
 * Holds one shared call list, built on first use so that early callers find it ready.
 */
#include "Observer.h"

std::vector<EntryCall>& EntryCalls()
{
    static std::vector<EntryCall> calls;
    return calls;
}
