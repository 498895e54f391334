// Working-set trimming on glibc; a no-op elsewhere.
#include "platform/WorkingSet.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessaly {

void trimWorkingSet()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tessaly
