#version 3.7;

// Zhiguli: a boxy beige Soviet family saloon of the early 1970s with twin
// round headlamps, chrome bumpers and a tall glasshouse.

#include "common.inc"

#declare Beige = rgb <0.80, 0.66, 0.45>;
#declare Paint = CarPaint(Beige, 0.05)

#declare HalfW = 0.805;
#declare XF = 1.30;
#declare XR = -1.12;
#declare TyreR = 0.292;

// ------------------------------------------------------------------ body ---
#declare SideP = array[16] {
  <2.03, 0.34>, <2.045, 0.60>, <2.035, 0.79>, <1.96, 0.835>, <1.3, 0.855>, <0.78, 0.875>,
  <0.0, 0.895>, <-1.0, 0.905>, <-1.75, 0.905>, <-1.98, 0.89>, <-2.04, 0.80>, <-2.045, 0.55>,
  <-2.02, 0.36>, <-1.9, 0.30>, <0.0, 0.285>, <1.9, 0.29>
}
#declare PlanHalf = array[8] {
  <2.05, 0.62>, <2.03, 0.76>, <1.9, 0.80>, <1.2, HalfW>, <-0.6, HalfW>, <-1.8, 0.80>, <-2.02, 0.77>, <-2.05, 0.64>
}
#declare FrontHalf = array[6] {
  <0.74, 0.24>, <0.795, 0.32>, <HalfW, 0.55>, <HalfW, 0.80>, <0.78, 0.93>, <0.55, 1.0>
}
#declare BodyShape = intersection {
  SideShape(SideP, 2)
  PlanShape(MirrorPlan(PlanHalf))
  FrontShape(MirrorFront(FrontHalf), -3, 3)
}

// ------------------------------------------------------------ glasshouse ---
#declare GlassSide = array[10] {
  <0.80, 0.84>, <0.74, 0.885>, <0.20, 1.375>, <0.08, 1.42>, <-0.2, 1.43>, <-0.85, 1.43>,
  <-1.0, 1.40>, <-1.36, 0.93>, <-1.42, 0.88>, <-0.3, 0.86>
}
#declare GlassFront = array[4] {
  <0.79, 0.80>, <0.775, 0.92>, <0.665, 1.38>, <0.50, 1.44>
}
#declare House = intersection {
  SideShape(GlassSide, 2)
  FrontShape(MirrorFront(GlassFront), -3, 3)
}
#declare HouseC = <-0.3, 0.8, 0>;

#declare Windows = union {
  // side windows, front and rear door
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.006>)
    SideFlat(array[4] { <0.66, 0.925>, <0.19, 1.36>, <-0.23, 1.37>, <-0.23, 0.925> }, 3)
  }
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.006>)
    SideFlat(array[5] { <-0.31, 0.925>, <-0.31, 1.37>, <-0.88, 1.375>, <-0.98, 1.35>, <-1.26, 0.93> }, 3)
  }
  // windscreen and rear window
  intersection {
    Inflate(House, HouseC, <1.004, 1.003, 1>)
    FrontFlat(array[4] { <0.69, 0.9>, <0.575, 1.37>, <-0.575, 1.37>, <-0.69, 0.9> }, 0.1, 0.9)
  }
  intersection {
    Inflate(House, HouseC, <1.004, 1.003, 1>)
    FrontFlat(array[4] { <0.67, 0.92>, <0.575, 1.38>, <-0.575, 1.38>, <-0.67, 0.92> }, -1.6, -0.95)
  }
  texture { T_DarkGlass }
}

// chrome window surrounds: thin rims just outside the glass
#declare WindowTrim = union {
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.004>)
    difference {
      SideFlat(array[5] { <0.69, 0.91>, <0.19, 1.385>, <-0.88, 1.39>, <-1.0, 1.36>, <-1.30, 0.91> }, 3)
      SideFlat(array[5] { <0.655, 0.925>, <0.19, 1.365>, <-0.88, 1.37>, <-0.985, 1.345>, <-1.265, 0.925> }, 4)
    }
  }
  texture { T_Chrome }
}

// ---------------------------------------------------------------- details --
#declare Front = union {
  // grille panel with its chrome frame, spanning the lamps
  box { <1.99, 0.56, -0.72>, <2.05, 0.785, 0.72> texture { T_Chrome } }
  box { <2.0, 0.575, -0.705>, <2.055, 0.77, 0.705> texture { T_Mesh } }
  #for (I, 0, 6)
    box { <2.045, 0.595 + I * 0.026, -0.33>, <2.056, 0.603 + I * 0.026, 0.33> texture { T_Chrome } }
  #end
  box { <2.045, 0.575, -0.34>, <2.058, 0.77, -0.325> texture { T_Chrome } }
  box { <2.045, 0.575, 0.325>, <2.058, 0.77, 0.34> texture { T_Chrome } }
  // twin round headlamps each side
  #for (Z, -1, 1, 2)
    object { RoundLamp(0.078) translate <2.05, 0.672, Z * 0.585> }
    object { RoundLamp(0.078) translate <2.05, 0.672, Z * 0.425> }
  #end
  // chrome bumper with over-riders and the turn indicators beneath
  intersection {
    difference {
      Inflate(PlanShape(MirrorPlan(PlanHalf)), <0, 0, 0>, <1.035, 1, 1.045>)
      PlanShape(MirrorPlan(PlanHalf))
    }
    box { <1.55, 0.395, -1>, <2.3, 0.49, 1> }
    texture { T_Chrome }
  }
  #for (Z, -1, 1, 2)
    superellipsoid { <0.4, 0.4> scale <0.05, 0.09, 0.025> translate <2.11, 0.44, Z * 0.32> texture { T_Chrome } }
    box { <2.0, 0.31, Z * 0.56 - 0.09>, <2.055, 0.37, Z * 0.56 + 0.09> texture { T_Indicator } }
  #end
  // bonnet edge trim
  box { <2.0, 0.79, -0.5>, <2.045, 0.8, 0.5> texture { T_Chrome } }
}

#declare SideTrim = union {
  // chrome waist moulding along the flank and sill
  box { <-2.0, 0.615, -HalfW - 0.006>, <2.0, 0.63, HalfW + 0.006> texture { T_Chrome } }
  box { <-1.7, 0.285, -HalfW - 0.002>, <1.7, 0.30, HalfW + 0.002> texture { T_Chrome } }
  // door handles
  #for (X, 0, 1)
    box { <-0.40 - X * 0.95, 0.80, -HalfW - 0.018>, <-0.30 - X * 0.95, 0.815, HalfW + 0.018> texture { T_Chrome } }
  #end
  // round side indicator repeater on the wing
  cylinder { <1.6, 0.72, -HalfW - 0.01>, <1.6, 0.72, HalfW + 0.01>, 0.025 texture { T_Indicator } }
  object { Mirror(T_Chrome) scale 0.8 translate <0.66, 0.93, -0.74> }
  // windscreen wipers resting on the cowl
  #for (Z, 0, 1)
    cylinder { <0.76, 0.9, -0.55 + Z * 0.6>, <0.70, 0.93, -0.05 + Z * 0.6>, 0.006 texture { T_BlackPlastic } }
  #end
  // rear lamps just visible on the far side
  box { <-2.06, 0.62, -0.78>, <-2.0, 0.8, -0.45> texture { T_RedLens } }
  box { <-2.06, 0.62, 0.45>, <-2.0, 0.8, 0.78> texture { T_RedLens } }
}

// door shut lines cut into the paint
#declare Shuts = union {
  #for (X, 0, 2)
    #local XX = (X = 0 ? 0.70 : (X = 1 ? -0.27 : -1.20));
    box { <XX - 0.003, 0.31, -1>, <XX + 0.003, 0.905, -HalfW + 0.004> }
    box { <XX - 0.003, 0.31, HalfW - 0.004>, <XX + 0.003, 0.905, 1> }
  #end
  box { <0.75, 0.85, -0.6>, <0.754, 1, 0.6> }
  texture { T_ArchLiner }
}

union {
  difference {
    object { BodyShape }
    ArchCuts(XF, XR, TyreR + 0.02, TyreR + 0.055, 2 * HalfW, 0.32)
    object { Shuts }
    texture { Paint }
  }
  object { House texture { Paint } }
  object { Windows }
  object { WindowTrim }
  // arch lips
  #for (XA, 0, 1)
    #local X = (XA = 0 ? XF : XR);
    intersection {
      torus { TyreR + 0.058, 0.008 rotate 90 * x }
      plane { -y, -0.0 }
      translate <X, TyreR + 0.02, -HalfW + 0.004>
      texture { T_Chrome }
    }
  #end
  object { Front }
  object { SideTrim }
  FourWheels(XF, XR, 0.665, TyreR, 0.155, 0.18, 0, texture { pigment { color rgb 0.55 } finish { ambient 0 diffuse 0.6 specular 0.5 roughness 0.01 metallic } })
}

// ---------------------------------------------------------------- scene ----
CarCamera(<5.3, 1.55, -4.9>, <0.55, 0.62, -0.45>, 37)
SoftLights(<-4, 14, -9>, 6, rgb 1.25, <8, 4, -8>, rgb 0.35)
SkyAndGround(rgb <0.33, 0.52, 0.82>, rgb <0.86, 0.90, 0.94>, rgb <0.40, 0.40, 0.39>)
