#pragma once

#include "simulation/muro.h"
#include "simulation/palla.h"

#include <gtest/gtest.h>

// The bodies as the designed field texts leave them, whichever face read the fields.
inline void ControllaValoriPredefiniti(TPalla &palla, TMuro &muro)
{
    EXPECT_EQ(palla.GetVelocita().GetIntensita(), 300);
    EXPECT_EQ(palla.GetVelocita().GetAngolo(), 30);
    EXPECT_EQ(palla.GetRaggio(), 30);
    EXPECT_EQ(palla.GetMassa(), 3);
    EXPECT_EQ(muro.GetVelocita().GetIntensita(), 300);
    EXPECT_EQ(muro.GetVelocita().GetAngolo(), 210);
    EXPECT_EQ(muro.GetRaggio(), 60);
    EXPECT_EQ(muro.GetMassa(), 10);
}
