#include "ruv/misc/notify/ValObserver.h"

template class ValObserver<bool>;
template class ValObserver<unsigned>;
template class ValObserver<double>;
template class ValObserver<WispenString<wchar_t>>;
