#version 3.7;

// Mercedes: a long silver executive saloon with an upright chrome grille,
// swept-back headlamps and a calm three-box silhouette.

#include "common.inc"

#declare Silver = rgb <0.40, 0.415, 0.43>;
#declare Paint = CarPaint(Silver, 0.6)

#declare HalfW = 0.95;
#declare XF = 1.64;
#declare XR = -1.395;
#declare TyreR = 0.35;

// ------------------------------------------------------------------ body ---
#declare SideP = array[18] {
  <2.52, 0.30>, <2.575, 0.45>, <2.57, 0.64>, <2.50, 0.75>, <2.25, 0.80>, <1.6, 0.86>,
  <0.95, 0.93>, <0.0, 0.965>, <-1.2, 0.99>, <-1.95, 1.025>, <-2.40, 1.01>, <-2.52, 0.94>,
  <-2.565, 0.70>, <-2.55, 0.45>, <-2.45, 0.31>, <-1.8, 0.26>, <0.0, 0.24>, <1.8, 0.26>
}
#declare PlanHalf = array[8] {
  <2.585, 0.40>, <2.53, 0.70>, <2.35, 0.87>, <1.9, 0.94>, <0.0, HalfW>, <-2.0, 0.93>,
  <-2.45, 0.84>, <-2.575, 0.58>
}
#declare FrontHalf = array[6] {
  <0.86, 0.22>, <0.93, 0.36>, <HalfW, 0.62>, <0.935, 0.90>, <0.88, 1.00>, <0.70, 1.04>
}
#declare BodyShape = intersection {
  SideShape(SideP, 2)
  PlanShape(MirrorPlan(PlanHalf))
  FrontShape(MirrorFront(FrontHalf), -3, 3)
}
#declare BodyC = <0, 0.6, 0>;

// ------------------------------------------------------------ glasshouse ---
#declare GlassSide = array[11] {
  <1.02, 0.90>, <0.93, 0.955>, <0.20, 1.40>, <0.0, 1.46>, <-0.5, 1.475>, <-1.05, 1.46>,
  <-1.35, 1.40>, <-1.90, 1.07>, <-2.05, 1.00>, <-1.0, 0.90>, <0.0, 0.89>
}
#declare GlassFront = array[4] {
  <0.885, 0.86>, <0.865, 0.98>, <0.69, 1.42>, <0.50, 1.485>
}
#declare House = intersection {
  SideShape(GlassSide, 2)
  FrontShape(MirrorFront(GlassFront), -3, 3)
}
#declare HouseC = <-0.5, 0.85, 0>;

#declare Windows = union {
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.006>)
    union {
      SideShape(array[7] { <0.86, 0.99>, <0.52, 1.21>, <0.17, 1.39>, <-0.05, 1.415>, <-0.12, 1.41>, <-0.12, 1.00>, <0.4, 0.985> }, 3)
      SideShape(array[8] { <-0.22, 1.00>, <-0.22, 1.415>, <-0.6, 1.43>, <-1.05, 1.415>, <-1.30, 1.36>, <-1.55, 1.20>, <-1.80, 1.045>, <-1.0, 1.01> }, 3)
    }
    box { <-3, 0.99, -2>, <3, 2, 2> }
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.80, 0.97>, <0.64, 1.42>, <-0.64, 1.42>, <-0.80, 0.97> }, 0.0, 1.2)
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.80, 1.05>, <0.64, 1.42>, <-0.64, 1.42>, <-0.80, 1.05> }, -2.2, -1.2)
  }
  texture { T_DarkGlass }
}

#declare WindowTrim = intersection {
  Inflate(House, HouseC, <1, 1.002, 1.004>)
  difference {
    SideShape(array[9] { <0.90, 0.975>, <0.53, 1.225>, <0.17, 1.41>, <-0.05, 1.435>, <-0.6, 1.45>, <-1.07, 1.435>, <-1.32, 1.375>, <-1.58, 1.21>, <-1.86, 1.03> }, 3)
    SideShape(array[9] { <0.86, 0.99>, <0.52, 1.21>, <0.17, 1.39>, <-0.05, 1.415>, <-0.6, 1.43>, <-1.05, 1.415>, <-1.30, 1.36>, <-1.55, 1.20>, <-1.80, 1.045> }, 4)
  }
  texture { T_Chrome }
}

// ---------------------------------------------------------------- details --
#declare Front = union {
  // upright grille: chrome surround, dark opening, horizontal slats
  intersection {
    Inflate(BodyShape, BodyC, <1.006, 1, 1>)
    FrontFlat(array[4] { <0.36, 0.52>, <0.34, 0.77>, <-0.34, 0.77>, <-0.36, 0.52> }, 2.3, 3)
    texture { T_Chrome }
  }
  intersection {
    Inflate(BodyShape, BodyC, <1.009, 1, 1>)
    FrontFlat(array[4] { <0.325, 0.545>, <0.31, 0.745>, <-0.31, 0.745>, <-0.325, 0.545> }, 2.3, 3)
    texture { T_Mesh }
  }
  #for (I, 0, 2)
    intersection {
      Inflate(BodyShape, BodyC, <1.012, 1, 1>)
      box { <2.3, 0.585 + I * 0.06, -0.32>, <3, 0.603 + I * 0.06, 0.32> }
      texture { T_Chrome }
    }
  #end
  // headlamps sweeping back around the corners
  #for (Z, -1, 1, 2)
    intersection {
      Inflate(BodyShape, BodyC, <1.005, 1, 1.004>)
      FrontFlat(array[5] { <0.42, 0.69>, <0.43, 0.765>, <0.80, 0.755>, <0.95, 0.735>, <0.95, 0.69> }, 2.2, 3)
      texture { T_LampLens }
      scale <1, 1, Z>
    }
    intersection {
      Inflate(BodyShape, BodyC, <1.008, 1, 1.006>)
      FrontFlat(array[4] { <0.45, 0.69>, <0.46, 0.705>, <0.92, 0.705>, <0.92, 0.69> }, 2.2, 3)
      texture { T_Chrome }
      scale <1, 1, Z>
    }
    // lower air intakes with a chrome blade
    intersection {
      Inflate(BodyShape, BodyC, <1.005, 1, 1.003>)
      FrontFlat(array[4] { <0.45, 0.36>, <0.47, 0.50>, <0.82, 0.50>, <0.84, 0.36> }, 2.2, 3)
      texture { T_Mesh }
      scale <1, 1, Z>
    }
    intersection {
      Inflate(BodyShape, BodyC, <1.009, 1, 1.006>)
      FrontFlat(array[4] { <0.47, 0.425>, <0.47, 0.44>, <0.83, 0.44>, <0.83, 0.425> }, 2.2, 3)
      texture { T_Chrome }
      scale <1, 1, Z>
    }
  #end
  intersection {
    Inflate(BodyShape, BodyC, <1.005, 1, 1>)
    FrontFlat(array[4] { <0.36, 0.33>, <0.38, 0.44>, <-0.38, 0.44>, <-0.36, 0.33> }, 2.3, 3)
    texture { T_Mesh }
  }
}

#declare SideTrim = union {
  // chrome strip low on the doors
  intersection {
    Inflate(BodyShape, BodyC, <1.001, 1, 1.006>)
    box { <-0.99, 0.36, -2>, <1.235, 0.375, 2> }
    texture { T_Chrome }
  }
  // door handles
  #for (X, 0, 1)
    box { <-0.06 - X * 1.1, 0.90, -HalfW - 0.012>, <0.12 - X * 1.1, 0.92, HalfW + 0.012> texture { T_Chrome } }
  #end
  object { Mirror(Paint) translate <0.78, 1.02, -0.84> }
  // tail lamps visible on the far side
  intersection {
    Inflate(BodyShape, BodyC, <1.004, 1, 1.004>)
    box { <-3, 0.78, -0.95>, <-2.35, 0.95, -0.3> }
    texture { T_RedLens }
  }
}

#declare Shuts = union {
  #for (X, 0, 2)
    #local XX = (X = 0 ? 0.98 : (X = 1 ? -0.17 : -1.45));
    box { <XX - 0.003, 0.28, -2>, <XX + 0.003, 1.0, -HalfW + 0.006> }
    box { <XX - 0.003, 0.28, HalfW - 0.006>, <XX + 0.003, 1.0, 2> }
  #end
  texture { T_ArchLiner }
}

union {
  difference {
    object { BodyShape }
    ArchCuts(XF, XR, TyreR + 0.02, TyreR + 0.05, 2 * HalfW, 0.32)
    object { Shuts }
    texture { Paint }
  }
  object { House texture { Paint } }
  object { Windows }
  object { WindowTrim }
  object { Front }
  object { SideTrim }
  FourWheels(XF, XR, 0.81, TyreR, 0.245, 0.245, 10, T_Alu)
}

// ---------------------------------------------------------------- scene ----
CarCamera(<6.2, 1.75, -5.6>, <0.55, 0.72, -0.45>, 37)
SoftLights(<-3, 12, -7>, 7, rgb 1.0, <9, 5, -9>, rgb 0.22)
Studio(rgb <0.30, 0.31, 0.33>, rgb <0.16, 0.165, 0.17>, 0.15)
