#version 3.7;

// Bugatti: a very low, wide mid-engined hypercar in two shades of blue, with
// the horseshoe grille in the nose, a sweeping C-shaped line around the door
// and a cab-forward canopy.

#include "common.inc"

#declare LightBlue = rgb <0.03, 0.16, 0.55>;
#declare DarkBlue = rgb <0.006, 0.018, 0.07>;
#declare Paint = CarPaint(LightBlue, 0.35)
#declare PaintDark = CarPaint(DarkBlue, 0.5)

#declare HalfW = 1.02;
#declare XF = 1.33;
#declare XR = -1.38;
#declare TyreR = 0.35;

// ------------------------------------------------------------------ body ---
#declare SideP = array[17] {
  <2.22, 0.16>, <2.275, 0.28>, <2.25, 0.46>, <2.05, 0.62>, <1.55, 0.80>, <1.0, 0.85>,
  <0.55, 0.86>, <-0.4, 0.90>, <-1.3, 1.00>, <-1.95, 1.02>, <-2.22, 0.96>, <-2.275, 0.80>,
  <-2.27, 0.40>, <-2.20, 0.18>, <-1.8, 0.13>, <0.0, 0.12>, <1.8, 0.13>
}
#declare PlanHalf = array[9] {
  <2.29, 0.30>, <2.24, 0.70>, <2.02, 0.93>, <1.5, 1.00>, <0.5, 0.94>, <-0.6, 0.97>,
  <-1.4, HalfW>, <-2.05, 0.98>, <-2.28, 0.80>
}
#declare FrontHalf = array[6] {
  <0.93, 0.12>, <1.0, 0.26>, <HalfW, 0.50>, <1.0, 0.78>, <0.90, 0.95>, <0.65, 1.02>
}
#declare BodyShape = difference {
  intersection {
    SideShape(SideP, 3)
    PlanShape(MirrorPlan(PlanHalf))
    FrontShape(MirrorFront(FrontHalf), -3, 3)
  }
  // the bonnet sits lower than the front wings
  cylinder { <0.6, 2.35, 0>, <2.6, 2.35, 0>, 1.55 }
}
#declare BodyC = <0, 0.5, 0>;

// ---------------------------------------------------------------- canopy ---
#declare GlassSide = array[10] {
  <0.75, 0.80>, <0.66, 0.85>, <0.0, 1.17>, <-0.25, 1.21>, <-0.60, 1.205>, <-1.05, 1.12>,
  <-1.55, 0.99>, <-1.75, 0.93>, <-1.0, 0.82>, <0.0, 0.80>
}
#declare GlassFront = array[4] {
  <0.80, 0.78>, <0.77, 0.88>, <0.58, 1.17>, <0.40, 1.225>
}
#declare House = intersection {
  SideShape(GlassSide, 3)
  FrontShape(MirrorFront(GlassFront), -3, 3)
}
#declare HouseC = <-0.5, 0.7, 0>;

#declare Windows = union {
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.006>)
    SideShape(array[7] { <0.52, 0.91>, <0.10, 1.13>, <-0.25, 1.18>, <-0.55, 1.175>, <-0.92, 1.10>, <-1.05, 0.98>, <-0.3, 0.92> }, 3)
    box { <-3, 0.9, -2>, <3, 2, 2> }
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.72, 0.87>, <0.54, 1.17>, <-0.54, 1.17>, <-0.72, 0.87> }, -0.4, 1.2)
  }
  texture { T_DarkGlass }
}

// ---------------------------------------------------------------- details --
#declare HorseshoeOuter = array[10] {
  <0.0, 0.155>, <0.12, 0.15>, <0.175, 0.26>, <0.18, 0.37>, <0.125, 0.475>, <0.0, 0.505>,
  <-0.125, 0.475>, <-0.18, 0.37>, <-0.175, 0.26>, <-0.12, 0.15>
}
#declare HorseshoeInner = array[10] {
  <0.0, 0.18>, <0.10, 0.175>, <0.145, 0.26>, <0.15, 0.36>, <0.105, 0.45>, <0.0, 0.475>,
  <-0.105, 0.45>, <-0.15, 0.36>, <-0.145, 0.26>, <-0.10, 0.175>
}

#declare Front = union {
  // horseshoe grille: polished surround, black mesh
  difference {
    FrontShape(HorseshoeOuter, 2.0, 2.30)
    FrontShape(HorseshoeInner, 2.1, 2.5)
    texture { T_Chrome }
  }
  intersection {
    FrontShape(HorseshoeInner, 2.0, 2.27)
    texture { T_Mesh }
  }
  intersection {
    FrontShape(HorseshoeInner, 2.0, 2.28)
    union {
      #for (I, -8, 8)
        box { <2.0, -0.5, -0.004>, <2.28, 0.5, 0.004> rotate x * 45 translate <0, 0.33, I * 0.028> }
        box { <2.0, -0.5, -0.004>, <2.28, 0.5, 0.004> rotate -x * 45 translate <0, 0.33, I * 0.028> }
      #end
    }
    texture { T_Alu }
  }
  // the dark spine running back over the bonnet
  intersection {
    Inflate(BodyShape, BodyC, <1.003, 1.004, 1>)
    box { <0.6, 0.45, -0.13>, <2.4, 2, 0.13> }
    texture { PaintDark }
  }
  #for (Z, -1, 1, 2)
    // four small lamps in a row along the top of each wing front
    #for (I, 0, 3)
      superellipsoid {
        <0.3, 0.3>
        scale <0.04, 0.022, 0.038>
        translate <2.05 - I * 0.055, 0.615 + I * 0.018, 0.50 + I * 0.08>
        texture { T_LampLens }
        finish { emission 0.9 }
        scale <1, 1, Z>
      }
    #end
    intersection {
      Inflate(BodyShape, BodyC, <1.003, 1.003, 1.003>)
      FrontFlat(array[4] { <0.44, 0.56>, <0.44, 0.68>, <0.86, 0.76>, <0.90, 0.60> }, 1.7, 3)
      texture { T_BlackPlastic }
      scale <1, 1, Z>
    }
    // big air intakes either side of the grille
    intersection {
      Inflate(BodyShape, BodyC, <1.005, 1, 1.003>)
      FrontFlat(array[5] { <0.24, 0.16>, <0.24, 0.40>, <0.40, 0.50>, <0.92, 0.46>, <0.92, 0.16> }, 1.9, 3)
      texture { T_Mesh }
      scale <1, 1, Z>
    }
  #end
  // front splitter
  intersection {
    Inflate(BodyShape, BodyC, <1.01, 1, 1.006>)
    box { <1.6, 0.12, -2>, <3, 0.15, 2> }
    texture { T_BlackPlastic }
  }
}

// the C-shaped line sweeping from the roof round behind the door
#declare COuter = array[9] {
  <-0.05, 1.19>, <-0.75, 1.17>, <-1.10, 0.95>, <-1.15, 0.60>, <-0.95, 0.32>, <-0.40, 0.24>,
  <0.20, 0.26>, <0.20, 0.36>, <-0.55, 0.36>
}
#declare CSide = union {
  // inside the C the flank is the darker blue
  intersection {
    Inflate(BodyShape, BodyC, <1.002, 1.002, 1.004>)
    SideShape(array[7] { <-0.98, 0.96>, <-1.02, 0.62>, <-0.85, 0.40>, <-0.40, 0.35>, <0.20, 0.36>, <0.25, 0.88>, <-0.5, 0.95> }, 3)
    texture { PaintDark }
  }
  // polished aluminium C: a thick band
  intersection {
    Inflate(union { object { BodyShape } object { House } }, BodyC, <1.002, 1.002, 1.006>)
    difference {
      SideShape(array[7] { <-0.10, 1.30>, <-0.58, 1.27>, <-1.03, 1.08>, <-1.16, 0.62>, <-0.95, 0.26>, <-0.40, 0.20>, <0.28, 0.22> }, 3)
      SideShape(array[8] { <-0.10, 1.22>, <-0.55, 1.19>, <-0.93, 1.03>, <-1.04, 0.62>, <-0.86, 0.38>, <-0.40, 0.31>, <0.35, 0.31>, <0.35, 1.0> }, 4)
    }
    texture { T_Chrome }
  }
  // engine air intake inside the C
  intersection {
    Inflate(BodyShape, BodyC, <1.003, 1.003, 1.008>)
    SideShape(array[5] { <-0.95, 0.86>, <-0.98, 0.62>, <-0.85, 0.48>, <-0.72, 0.62>, <-0.78, 0.86> }, 3)
    texture { T_Mesh }
  }
}

#declare Shuts = union {
  box { <0.62, 0.2, -2>, <0.626, 0.88, -HalfW + 0.012> }
  box { <0.62, 0.2, HalfW - 0.012>, <0.626, 0.88, 2> }
  texture { T_ArchLiner }
}

union {
  difference {
    object { BodyShape }
    ArchCuts(XF, XR, TyreR + 0.015, TyreR + 0.04, 2 * HalfW, 0.36)
    object { Shuts }
    texture { Paint }
  }
  object { House texture { PaintDark } }
  object { Windows }
  object { Front }
  object { CSide }
  object { Mirror(PaintDark) translate <0.50, 0.93, -0.86> }
  // low rear wing blade seen above the tail
  box { <-2.20, 1.04, -0.85>, <-1.92, 1.06, 0.85> texture { PaintDark } }
  FourWheels(XF, XR, 0.87, TyreR, 0.29, 0.265, 6, T_Alu)
}

// ---------------------------------------------------------------- scene ----
CarCamera(<5.4, 1.25, -5.0>, <0.95, 0.50, -0.78>, 33)
SoftLights(<-3, 12, -7>, 7, rgb 1.15, <9, 5, -9>, rgb 0.3)
Studio(rgb <0.40, 0.41, 0.43>, rgb <0.30, 0.305, 0.31>, 0.15)
