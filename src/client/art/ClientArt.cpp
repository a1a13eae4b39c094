#include "client/art/ClientArt.h"

namespace vs {

void registerClientArt() {}

}  // namespace vs
