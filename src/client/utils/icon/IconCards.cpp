/*
 * Holds the one shared set of card openers, created empty on first use.
 */
#include "client/utils/icon/IconCards.h"

IconCardOpeners& iconCardOpeners() {
    static IconCardOpeners openers;
    return openers;
}
