#include "client/pages/heroAction/RebirthPage.h"
