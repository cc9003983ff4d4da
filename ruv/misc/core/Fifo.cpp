#include "ruv/misc/core/Fifo.h"

Fifo::~Fifo()
{
    elements_.ownsRecords(owns_);
}

FifoElement* Fifo::pop()
{
    DLListRec* const oldest = elements_.first();
    elements_.extract(oldest);
    return static_cast<FifoElement*>(oldest);
}
