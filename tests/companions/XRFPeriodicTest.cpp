// The X-ray physics stand-in: silicon's values as the escape model uses them.
#include <gtest/gtest.h>

#include "companions/xrayphysics/XRFPeriodic.h"

TEST(CXRFPeriodic, SiliconValuesArePhysical) {
  const CXRFPeriodic physics;
  const double v = physics.m_XrfElement[13].m_dInvKJumpRatio;
  EXPECT_GT(1.0 / v, 9.0);   // the K-edge jump ratio of silicon is about 10
  EXPECT_LT(1.0 / v, 12.0);
  EXPECT_NEAR(physics.FluorescentYield(14, 0, 4000.0), 0.05, 0.01);
  EXPECT_NEAR(physics.MuTotal(14, 1739.98), 330.0, 30.0);  // just below the K edge, cm²/g
  EXPECT_GT(physics.MuTotal(14, 1900.0), 3000.0);          // just above it
  EXPECT_GT(physics.MuTotal(14, 3000.0), physics.MuTotal(14, 10000.0));
}

TEST(CXRFPeriodic, NothingOutsideItsTables) {
  const CXRFPeriodic physics;
  EXPECT_EQ(physics.FluorescentYield(14, 0, 1800.0), 0.0);  // below the K edge at 1839 eV
  EXPECT_EQ(physics.MuTotal(0, 4000.0), 0.0);
  EXPECT_EQ(physics.MuTotal(104, 4000.0), 0.0);
  EXPECT_EQ(physics.MuTotal(14, 0.0), 0.0);
  EXPECT_EQ(physics.FluorescentYield(14, 99, 4000.0), 0.0);
}
