// Asks the C library to hand unused heap pages back to the system after heavy
// picture work (building a preview, stopping it, loading many frames).
#pragma once

namespace tessaly {

void trimWorkingSet();

} // namespace tessaly
