#include "client/pages/heroAction/RefinePage.h"
