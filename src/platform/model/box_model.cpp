// BoxModel is plain data for now; the poser and rigs live beside it.
#include "platform/model/box_model.h"
