#include "CCamPort.h"

int CCamPort::sendColorCommands(const uint8_t*)
{
    return 1;
}
