#include "core/SharedValues.h"

#include "core/Localisation.h"

SharedValues::SharedValues()
{
    itemArray = {QStringLiteral("SaaS"), L("Internet"), L("software"), L("service")};
    itemDic = {{itemArray[0], 4}, {itemArray[1], 2}, {itemArray[2], 1}, {itemArray[3], 1}};
}

SharedValues &SharedValues::instance()
{
    static SharedValues values;
    return values;
}

void SharedValues::reset()
{
    *this = SharedValues();
}
